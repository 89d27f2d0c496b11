#pragma once
// The figure list of a glow page: each figure is a template object (a DotsAnimator with one line per
// stroke), the brush color it is traced in and the name spoken when it is done.

#include "shell/Types/ColorType.h"

#include "platform/core/Resources.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class AudioClip;
}

namespace Coloring1::PaintingZone::Glowing {

class GlowPrefab {
public:
    GlowPrefab() = default;
    GlowPrefab(Platform::Prefab dotsAnimator, ColorType color, std::string wordSound)
        : _dotsAnimator(std::move(dotsAnimator)), _color(color), _wordSound(std::move(wordSound)) {}

    const Platform::Prefab& DotsAnimator() const { return _dotsAnimator; }
    ColorType Color() const { return _color; }
    // The spoken name in the interface language, looked up when asked (so a language change is heard);
    // nullptr when there is none.
    std::shared_ptr<Platform::AudioClip> WordName() const;
    const std::string& WordSound() const { return _wordSound; }

private:
    Platform::Prefab _dotsAnimator;
    ColorType _color = ColorType::Default;
    std::string _wordSound;
};

class GlowTracingAsset {
public:
    std::vector<GlowPrefab> _dotsPrefabs;
    const std::vector<GlowPrefab>& DotsPrefabs() const { return _dotsPrefabs; }
};

class GlowColoringAssetContainer {
public:
    GlowTracingAsset _asset;
    const GlowTracingAsset& Asset() const { return _asset; }
};

} // namespace Coloring1::PaintingZone::Glowing
