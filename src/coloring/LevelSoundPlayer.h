#pragma once
// LevelSoundPlayer: speaks a finished glow figure's name, then asks for the next figure.

#include "platform/core/Component.h"

#include <memory>

namespace Platform {
class AudioClip;
class AudioSource;
} // namespace Platform

namespace Coloring1::Paintingzone {

class LevelSoundPlayer : public Platform::Component {
public:
    Platform::AudioSource* _source = nullptr; // scene-set
    // Seconds before the next figure when the name is missing or silent.
    static constexpr float SILENT_PAUSE = 0.5f;

    void PlaySound(std::shared_ptr<Platform::AudioClip> clip);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Coloring1::Paintingzone
