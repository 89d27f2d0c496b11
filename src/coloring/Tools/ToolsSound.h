#pragma once
// ToolsSound: a short sound whenever the child switches a tool on, while the interface sounds are on.

#include "platform/core/Component.h"

#include <memory>

namespace Platform {
class AudioClip;
}
namespace Platform::Paint {
class Brush;
}
namespace Coloring1::Common::Audio {
class AudioPooling;
}

namespace Coloring1::Coloring::Tools {

class ToolsSound : public Platform::Component {
public:
    // Scene-set.
    std::shared_ptr<Platform::AudioClip> _sound;
    Common::Audio::AudioPooling* _audioPooling = nullptr;

    void PlaySound(std::shared_ptr<Platform::Paint::Brush> brush, float size);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { _sceneStarted = true; }

private:
    // The scene switches its first tool on while it starts (its tool group, its builder): that is no
    // choice of the child's, so it is silent.
    bool _sceneStarted = false;
};

} // namespace Coloring1::Coloring::Tools
