/*
 * Restarts a source on a new clip at once, or moves its volume by a tween that the caller gets
 * back.
 */
#include "audio/AudioSourceExtension.h"

#include "shell/TweenExtension.h"

#include "platform/audio/AudioTweens.h"

namespace Coloring1::Common::Extensions::Audio {

using Platform::AudioSource;
using Platform::AudioTweens;
using Platform::Tween;

void AudioSourceExtension::ChangeSoundSharply(AudioSource& source, std::shared_ptr<Platform::AudioClip> clip,
                                              bool loop) {
    source.SetClip(std::move(clip));
    source.Stop();
    source.SetLoop(loop);
    source.Play();
}

Tween AudioSourceExtension::ChangeVolume(AudioSource& source, float targetVolume, float duration) {
    if (source.Volume() == targetVolume) {
        return {};
    }
    return TweenExtension::OnCompleteWithKill(AudioTweens::Fade(source, targetVolume, duration));
}

Tween AudioSourceExtension::StopSoundSmoothly(AudioSource& source, float duration, std::function<void()> action) {
    // A silent source has nothing to fade, so the action and the stop happen before this returns,
    // in the same order as at the end of a fade.
    if (source.Volume() == 0) {
        if (action) {
            action();
        }
        source.Stop();
        return {};
    }
    // The source may be destroyed during the fade, so the callback checks this reference before
    // stopping it; the action runs either way.
    Platform::Ref<AudioSource> ref(&source);
    return AudioTweens::Fade(source, 0, duration).OnComplete([ref, action = std::move(action)] {
        if (action) {
            action();
        }
        if (auto* alive = ref.Get()) {
            alive->Stop();
        }
    });
}

} // namespace Coloring1::Common::Extensions::Audio
