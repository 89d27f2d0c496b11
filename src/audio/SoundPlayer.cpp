/*
 * Ties the subclass's subscriptions to enabling and disabling, and plays clips on one source only
 * while that source is idle.
 */
#include "audio/SoundPlayer.h"

#include "audio/AudioSourceExtension.h"

#include "platform/core/SceneObject.h"

namespace Coloring::Common::Audio {

void SoundPlayer::Awake() {
    // A source set by the scene wins over the one on this object.
    if (!_soundPlayer) {
        _soundPlayer = GetComponent<Platform::AudioSource>();
    }
}

void SoundPlayer::OnEnable() {
    AddListener();
}

void SoundPlayer::OnDisable() {
    RemoveListener();
}

void SoundPlayer::PlaySound(const std::shared_ptr<Platform::AudioClip>& clip) {
    if (!_soundPlayer || _soundPlayer->IsPlaying()) {
        return;
    }
    Coloring1::Common::Extensions::Audio::AudioSourceExtension::ChangeSoundSharply(*_soundPlayer, clip, false);
}

} // namespace Coloring::Common::Audio
