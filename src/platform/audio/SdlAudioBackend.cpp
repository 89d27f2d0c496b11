/*
 * Plays clips on SDL_mixer channels and hands out voice ids in place of channel numbers.
 * `_channels` mirrors the mixer's channels index by index; ChannelOf searches it, so an id whose
 * sound has gone finds nothing and the call has no effect. Open must succeed before Play gives a
 * voice, and Update must run each frame to count the playing time and release finished clips.
 */
#include "platform/audio/SdlAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipSamples.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {
// Maps 0..1 to the mixer's integer range, whose maximum is 128: 0.25 gives 32, and 1.5 is clamped
// to 128.
int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

bool SdlAudioBackend::Open(const char* driver) {
    if (driver) {
        // SDL picks its driver while the audio subsystem starts, so the hint has to come first.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound device: ") + SDL_GetError());
        return false;
    }
    // The songs are 44.1 kHz and the voices half of it: at this rate a song is decoded without resampling,
    // which was more than half of its decoding (about 80 ms of processor for the menu's song).
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        Log::Warning(std::string("Cannot open the sound device: ") + Mix_GetError());
        // Balances the SDL_InitSubSystem above; the destructor does nothing when `_open` is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(CHANNELS);
    _channels.assign(CHANNELS, Channel{});
    _open = true;
    return true;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!_open) {
        return;
    }
    // The order matters: playback halts before the clips are dropped, since the last reference to
    // a clip frees its chunk, and chunks are freed while the mixer is still open.
    Mix_HaltChannel(-1);
    _channels.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    for (std::size_t i = 0; i < _channels.size(); ++i) {
        // Idle entries hold voice 0, so without the zero test id 0 would match the first idle
        // channel.
        if (voice != 0 && _channels[i].voice == voice) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

VoiceId SdlAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, float) {
    if (!_open || !clip || !clip->samples()) {
        return 0;
    }
    // Channel -1 asks for the first free one; a loop count of -1 repeats without end and 0 plays
    // once.
    int channel = Mix_PlayChannel(-1, clip->samples()->chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(_channels.size())) {
        return 0; // every channel busy: this sound is skipped
    }
    // A mixer channel keeps the volume of its previous sound, so it is set for each play.
    Mix_Volume(channel, ToMixVolume(volume));
    VoiceId id = _next++;
    _channels[static_cast<std::size_t>(channel)] = Channel{id, clip, 0, false, loop};
    return id;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    int channel = ChannelOf(voice);
    if (channel >= 0) {
        // Halted before the entry is cleared, because clearing may free the samples being played.
        Mix_HaltChannel(channel);
        _channels[static_cast<std::size_t>(channel)] = Channel{};
    }
}

void SdlAudioBackend::SetPaused(VoiceId voice, bool paused) {
    int channel = ChannelOf(voice);
    if (channel < 0) {
        return;
    }
    if (paused) {
        Mix_Pause(channel);
    } else {
        Mix_Resume(channel);
    }
    _channels[static_cast<std::size_t>(channel)].paused = paused;
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_Volume(channel, ToMixVolume(volume));
    }
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    int channel = ChannelOf(voice);
    // Mix_Playing also counts a paused channel as playing, hence the separate flag.
    return channel >= 0 && !_channels[static_cast<std::size_t>(channel)].paused && Mix_Playing(channel);
}

float SdlAudioBackend::Time(VoiceId voice) const {
    int channel = ChannelOf(voice);
    return channel < 0 ? 0 : _channels[static_cast<std::size_t>(channel)].elapsed;
}

void SdlAudioBackend::SetMasterVolume(float volume) {
    if (_open) {
        Mix_MasterVolume(ToMixVolume(volume));
    }
}

void SdlAudioBackend::Update(float unscaledSeconds) {
    for (std::size_t i = 0; i < _channels.size(); ++i) {
        auto& channel = _channels[i];
        if (channel.voice == 0) {
            continue;
        }
        // A paused channel still counts as playing here, so it keeps its clip and its position.
        if (!Mix_Playing(static_cast<int>(i))) {
            channel = Channel{}; // finished: the clip may go
            continue;
        }
        if (!channel.paused) {
            channel.elapsed += unscaledSeconds;
            float length = channel.clip->length();
            // Wraps the position of a loop: 2.5 s into a 2 s clip becomes 0.5. The length test
            // keeps fmod from dividing by zero.
            if (channel.loop && length > 0) {
                channel.elapsed = std::fmod(channel.elapsed, length);
            }
        }
    }
}

} // namespace Platform
