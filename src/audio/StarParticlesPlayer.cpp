/*
 * Plays the burst at the position of each signal heard while enabled.
 */
#include "audio/StarParticlesPlayer.h"

#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"

#include "platform/core/SceneObject.h"
#include "platform/fx/ParticleSystem.h"

namespace Coloring1::Utils::Particles {

void StarParticlesPlayer::OnEnable() {
    ::Messaging::Signals::Get<ParticleShowSignal>().AddListener(this, &StarParticlesPlayer::PlayParticleOneShot);
}

void StarParticlesPlayer::OnDisable() {
    ::Messaging::Signals::Get<ParticleShowSignal>().RemoveListener(this, &StarParticlesPlayer::PlayParticleOneShot);
}

void StarParticlesPlayer::PlayParticleOneShot(Platform::Vector2 position) {
    if (!_particle) {
        return;
    }
    // The position is used as it comes, with no conversion from screen points, and z is set to 0:
    // a signal at (2, 3) puts the burst at (2, 3, 0).
    _particle->transform().SetPosition({position.x, position.y, 0});
    _particle->Play();
}

} // namespace Coloring1::Utils::Particles
