#pragma once
// Volume tweens of an audio source; the source is the target, so destroying it stops them.

#include "platform/audio/AudioSource.h"
#include "platform/tween/Tween.h"

namespace Platform {

class AudioTweens {
public:
    static Tween Fade(AudioSource& source, float endVolume, float duration) {
        return Tween::To<float>(
            source, [&source] { return source.Volume(); }, [&source](float v) { source.SetVolume(v); }, endVolume,
            duration);
    }
};

} // namespace Platform
