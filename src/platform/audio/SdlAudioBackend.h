#pragma once
// SdlAudioBackend: the sound device through SDL_mixer, 32 channels for overlapping sounds.

#include "platform/audio/AudioBackend.h"

#include <vector>

namespace Platform {

class SdlAudioBackend final : public AudioBackend {
public:
    static constexpr int CHANNELS = 32;

    // Opens the device; false (and the reason in the log) when there is none.
    bool Open(const char* driver = nullptr);
    ~SdlAudioBackend() override;

    VoiceId Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, float pitch) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    float Time(VoiceId voice) const override;
    void SetMasterVolume(float volume) override;
    void Update(float unscaledSeconds) override;

private:
    struct Channel {
        VoiceId voice = 0;
        std::shared_ptr<AudioClip> clip; // kept alive while it plays
        float elapsed = 0;
        bool paused = false;
        bool loop = false;
    };
    int ChannelOf(VoiceId voice) const;

    std::vector<Channel> _channels;
    VoiceId _next = 1;
    bool _open = false;
};

} // namespace Platform
