#pragma once
// AudioMixer: the process's sound back-end. Silent (deterministic, the default for headless runs and tests)
// or the sound device; a device that cannot be opened falls back to silence with one warning.
// Clips load by name through Resources::Load<AudioClip>("click"): assets/sound/click.ogg (or .wav).

#include "platform/audio/AudioBackend.h"

namespace Platform {

class SilentAudioBackend;

enum class AudioMode { Silent, Device };

class AudioMixer {
public:
    static void Init(AudioMode mode);
    static AudioBackend& Backend();
    // The silent back-end when it is the one in use (tests read what played).
    static SilentAudioBackend* Silent();

    // Global mute (the listener's volume), kept across scene changes.
    static void SetMuted(bool muted);
    static bool Muted();

    // SDL_mixer must be open to decode clips, even when playing silently (a dummy driver then).
    static bool EnsureDecoder();
};

} // namespace Platform
