/*
 * Plays the clip that LevelEndSignal carries and sends LevelCompleteSignal once a wait as long as
 * that clip is over. The component listens between OnEnable and OnDisable. A missing clip or audio
 * source shortens the wait but does not cancel the signal.
 */
#include "coloring/LevelSoundPlayer.h"

#include "shell/AppSignals.h"
#include "shell/Common/Utility.h"
#include "shell/Messaging/Signals.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

namespace Coloring1::Paintingzone {

using namespace Coloring1::PaintingZone::SignalEvents;

void LevelSoundPlayer::OnEnable() {
    ::Messaging::Signals::Get<LevelEndSignal>().AddListener(this, &LevelSoundPlayer::PlaySound);
}

void LevelSoundPlayer::OnDisable() {
    ::Messaging::Signals::Get<LevelEndSignal>().RemoveListener(this, &LevelSoundPlayer::PlaySound);
}

void LevelSoundPlayer::PlaySound(std::shared_ptr<Platform::AudioClip> clip) {
    float length = 0;
    if (clip && _source) {
        _source->PlayOneShot(clip);
        length = clip->length();
    } else if (!_source) {
        Platform::Log::Warning("LevelSoundPlayer has no audio source", this);
    }
    // Without a name to hear, a short pause still lets the reward show before the next figure.
    if (!(length > 0)) {
        // The negated test sends a NaN length here too, which length <= 0 would let through.
        length = SILENT_PAUSE;
    }
    Common::Utility::Timeout(this, length, [] { ::Messaging::Signals::Get<LevelCompleteSignal>().Dispatch(); });
}

} // namespace Coloring1::Paintingzone
