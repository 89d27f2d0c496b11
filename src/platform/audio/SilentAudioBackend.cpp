/*
 * Simulates playback with a map of voices, moved on only by Update. Play adds a voice and a record
 * of the start; a voice leaves the map when it is stopped or when a clip that does not loop
 * reaches its end. Calls with an id no longer in the map change nothing and read as zero or not
 * playing.
 */
#include "platform/audio/SilentAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"

#include <cmath>

namespace Platform {

VoiceId SilentAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, float pitch) {
    // Paused voices stay in the map and count towards the limit. A refused play returns 0 and
    // leaves no record.
    if (!clip || clip->length() <= 0 || ActiveVoiceCount() >= CHANNELS) {
        return 0;
    }
    VoiceId id = _next++;
    // A pitch of zero or less becomes 1, so time in the voice always moves forward.
    _voices[id] = Voice{clip->length(), 0, pitch > 0 ? pitch : 1, volume, loop, false};
    _played.push_back({clip->name(), Time::unscaledTime(), volume, loop});
    return id;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    _voices.erase(voice);
}

void SilentAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (auto it = _voices.find(voice); it != _voices.end()) {
        it->second.paused = paused;
    }
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = _voices.find(voice); it != _voices.end()) {
        it->second.volume = volume;
    }
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it != _voices.end() && !it->second.paused;
}

float SilentAudioBackend::Time(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? 0 : it->second.elapsed;
}

float SilentAudioBackend::VoiceVolume(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? 0 : it->second.volume;
}

std::size_t SilentAudioBackend::ActiveVoiceCount() const {
    return _voices.size();
}

void SilentAudioBackend::Update(float unscaledSeconds) {
    for (auto it = _voices.begin(); it != _voices.end();) {
        Voice& voice = it->second;
        if (!voice.paused) {
            // Pitch scales the clock: a 3 s clip at pitch 2 ends after 1.5 s.
            voice.elapsed += unscaledSeconds * voice.pitch;
        }
        if (voice.elapsed >= voice.length) {
            if (voice.loop) {
                // Keeps the overshoot, so 2.1 s in a 2 s loop goes on from 0.1. Play admits only
                // positive lengths, so the divisor is never zero.
                voice.elapsed = std::fmod(voice.elapsed, voice.length);
            } else {
                it = _voices.erase(it);
                continue;
            }
        }
        ++it;
    }
}

} // namespace Platform
