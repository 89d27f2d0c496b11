#pragma once
// StarsSound: a short sparkle with every star burst (each stroke end), through the scene's sound pool so
// that quick strokes overlap. A game sound: silent while the parents' sound switch is off.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector2.h"

#include <memory>

namespace Platform {
class AudioClip;
}
namespace Platform::Paint {
class CanvasInput;
}
namespace Coloring1::Common::Audio {
class AudioPooling;
}

namespace Coloring1::Paintingzone {

class StarsSound : public Platform::Component {
public:
    // Scene-set.
    std::shared_ptr<Platform::AudioClip> _sound;
    Common::Audio::AudioPooling* _audioPooling = nullptr;
    Platform::Paint::CanvasInput* _canvasInput = nullptr;

    void PlaySound(Platform::Vector2 position);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Ref<Platform::Paint::CanvasInput> _listened;
};

} // namespace Coloring1::Paintingzone
