/*
 * Turns the state of a source into calls on the current back-end, holding only voice ids: one for
 * the clip and a list for the one-shots. Id 0 means no voice. Volume and mute reach sounds already
 * playing, while a new clip, loop flag or pitch counts from the next play.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

#include <algorithm>

namespace Platform {

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    auto& backend = AudioMixer::Backend();
    backend.SetVolume(_voice, EffectiveVolume());
    // Each one-shot keeps its own scale: at volume 0.5, one started with scale 0.4 plays at 0.2.
    for (auto& shot : _oneShots) {
        backend.SetVolume(shot.voice, EffectiveVolume(shot.scale));
    }
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    // Sends the volume again so that sounding voices follow the mute; `_volume` itself is
    // unchanged and returns on unmute.
    SetVolume(_volume);
}

void AudioSource::Play() {
    auto& backend = AudioMixer::Backend();
    // Without this stop the old voice would sound on with its id lost.
    backend.Stop(_voice);
    _voice = _clip ? backend.Play(_clip, _loop, EffectiveVolume(), _pitch) : 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) {
        return;
    }
    ForgetFinishedOneShots();
    VoiceId voice = AudioMixer::Backend().Play(clip, false, EffectiveVolume(volumeScale), _pitch);
    if (voice) {
        _oneShots.push_back({voice, volumeScale});
    }
}

void AudioSource::Stop() {
    auto& backend = AudioMixer::Backend();
    backend.Stop(_voice);
    _voice = 0;
    for (auto& shot : _oneShots) {
        backend.Stop(shot.voice);
    }
    _oneShots.clear();
}

void AudioSource::Pause() {
    // Reaches the clip's voice only; one-shots go on sounding.
    AudioMixer::Backend().SetPaused(_voice, true);
}

void AudioSource::UnPause() {
    AudioMixer::Backend().SetPaused(_voice, false);
}

bool AudioSource::IsPlaying() const {
    auto& backend = AudioMixer::Backend();
    if (backend.IsPlaying(_voice)) {
        return true;
    }
    ForgetFinishedOneShots();
    return !_oneShots.empty();
}

float AudioSource::Time() const {
    return AudioMixer::Backend().Time(_voice);
}

void AudioSource::ForgetFinishedOneShots() const {
    auto& backend = AudioMixer::Backend();
    // One-shots are never paused by this class, so one that is not playing has ended.
    std::erase_if(_oneShots, [&](const OneShot& shot) { return !backend.IsPlaying(shot.voice); });
}

void AudioSource::OnEnable() {
    if (playOnEnable && _clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace Platform
