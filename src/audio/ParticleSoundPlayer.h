#pragma once
// ParticleSoundPlayer: the reward sound, played once for each ParticleShowSignal.

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

#include <memory>

namespace Platform {
class AudioClip;
class AudioSource;
} // namespace Platform

namespace Coloring1::Utils::Particles {

class ParticleSoundPlayer : public Platform::Component {
public:
    // Scene-set.
    Platform::AudioSource* _audioSource = nullptr;
    std::shared_ptr<Platform::AudioClip> _clip;

    void PlayAudio(Platform::Vector2 position);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Coloring1::Utils::Particles
