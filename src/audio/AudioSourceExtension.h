#pragma once
// Switching and fading of audio sources, shared by the sound and music players.

#include "platform/audio/AudioSource.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <memory>

namespace Coloring1::Common::Extensions::Audio {

class AudioSourceExtension {
public:
    // Sets the clip and looping and plays it from the start.
    static void ChangeSoundSharply(Platform::AudioSource& source, std::shared_ptr<Platform::AudioClip> clip, bool loop);
    // An empty tween (and no change) when the volume already is `targetVolume`; the tween disposes of itself.
    static Platform::Tween ChangeVolume(Platform::AudioSource& source, float targetVolume, float duration);
    // Fades to silence, then calls `action` (when given) and stops the source; at once when already silent.
    static Platform::Tween StopSoundSmoothly(Platform::AudioSource& source, float duration,
                                             std::function<void()> action = nullptr);
};

} // namespace Coloring1::Common::Extensions::Audio
