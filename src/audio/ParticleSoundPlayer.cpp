/*
 * Plays the clip as a one-shot on the source for each signal heard while enabled; the signal's
 * position is not used.
 */
#include "audio/ParticleSoundPlayer.h"

#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"

#include "platform/audio/AudioSource.h"

namespace Coloring1::Utils::Particles {

void ParticleSoundPlayer::OnEnable() {
    ::Messaging::Signals::Get<ParticleShowSignal>().AddListener(this, &ParticleSoundPlayer::PlayAudio);
}

void ParticleSoundPlayer::OnDisable() {
    ::Messaging::Signals::Get<ParticleShowSignal>().RemoveListener(this, &ParticleSoundPlayer::PlayAudio);
}

// Without a source or a clip the signal passes silently.
void ParticleSoundPlayer::PlayAudio(Platform::Vector2) {
    if (_audioSource && _clip) {
        _audioSource->PlayOneShot(_clip);
    }
}

} // namespace Coloring1::Utils::Particles
