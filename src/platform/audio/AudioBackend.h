#pragma once
// AudioBackend: what the mixer needs from a sound device. A voice is one playing clip; its id stays unique
// for the whole run, so a stale id is simply "not playing".

#include <cstdint>
#include <memory>

namespace Platform {

class AudioClip;

using VoiceId = std::uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // 0 when no voice could be had (all channels busy, empty clip).
    virtual VoiceId Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, float pitch) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0; // paused voices are not playing
    virtual float Time(VoiceId voice) const = 0;     // seconds into the clip
    virtual void SetMasterVolume(float volume) = 0;
    // Once a frame, with the real seconds since the last frame.
    virtual void Update(float unscaledSeconds) = 0;
};

} // namespace Platform
