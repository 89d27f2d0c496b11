#pragma once
// AudioSource: plays a clip (looping or not) and one-shot sounds on top of it. IsPlaying() is true while
// the clip or any of its one-shots still sounds. Disabling or destroying the source stops it.

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

#include <memory>
#include <vector>

namespace Platform {

class AudioClip;

class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch) { _pitch = pitch; }
    bool Mute() const { return _mute; }
    void SetMute(bool mute);

    // Scene-set: start the clip whenever the source is enabled.
    bool playOnEnable = false;

    void Play(); // restarts the clip from the beginning
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
    void Stop(); // the clip and every one-shot
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    float Time() const; // seconds into the clip

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float EffectiveVolume(float scale = 1) const { return _mute ? 0.0f : _volume * scale; }
    void ForgetFinishedOneShots() const;

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    bool _mute = false;
    VoiceId _voice = 0;
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    mutable std::vector<OneShot> _oneShots;
};

} // namespace Platform
