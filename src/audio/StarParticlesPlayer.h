#pragma once
// StarParticlesPlayer: moves the star burst to each ParticleShowSignal's place and plays it from the start.

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace Platform {
class ParticleSystem;
}

namespace Coloring1::Utils::Particles {

class StarParticlesPlayer : public Platform::Component {
public:
    Platform::ParticleSystem* _particle = nullptr; // scene-set

    void PlayParticleOneShot(Platform::Vector2 position);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Coloring1::Utils::Particles
