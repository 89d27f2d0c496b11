#pragma once
// SilentAudioBackend: plays nothing, deterministically. Voices run on the frame clock (unscaled, at their
// pitch), end when their clip ends, and every play is written down so tests can read what played when.

#include "platform/audio/AudioBackend.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Platform {

class SilentAudioBackend final : public AudioBackend {
public:
    struct PlayRecord {
        std::string clip;
        double at = 0; // unscaled time of the start
        float volume = 1;
        bool loop = false;
    };

    VoiceId Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, float pitch) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    float Time(VoiceId voice) const override;
    void SetMasterVolume(float volume) override { _master = volume; }
    void Update(float unscaledSeconds) override;

    const std::vector<PlayRecord>& Played() const { return _played; }
    float MasterVolume() const { return _master; }
    float VoiceVolume(VoiceId voice) const;
    std::size_t ActiveVoiceCount() const;

    static constexpr std::size_t CHANNELS = 32;

private:
    struct Voice {
        float length = 0;
        float elapsed = 0;
        float pitch = 1;
        float volume = 1;
        bool loop = false;
        bool paused = false;
    };
    std::unordered_map<VoiceId, Voice> _voices;
    std::vector<PlayRecord> _played;
    VoiceId _next = 1;
    float _master = 1;
};

} // namespace Platform
