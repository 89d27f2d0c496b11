/*
 * Supplies the signal subscription and the clips, and leaves playing to the base class, which
 * calls AddListener and RemoveListener as the component is enabled and disabled.
 */
#include "coloring/Audio/ColoringSoundPlayer.h"

#include "parental/SoundSessionState.h"
#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"

namespace Coloring1::Paintingzone {

using Coloring1::PaintingZone::SignalEvents::GameAutomaticEndingSignal;
using ParentalZone::SoundSessionState;

void ColoringSoundPlayer::AddListener() {
    ::Messaging::Signals::Get<GameAutomaticEndingSignal>().AddListener(this, &ColoringSoundPlayer::PlayWinSound);
}

void ColoringSoundPlayer::RemoveListener() {
    ::Messaging::Signals::Get<GameAutomaticEndingSignal>().RemoveListener(this, &ColoringSoundPlayer::PlayWinSound);
}

void ColoringSoundPlayer::PlayWinSound() {
    PlaySound(_completedSound);
}

void ColoringSoundPlayer::PlayBrushSound() {
    // The switch is read at each call, so a change counts from the next sound on. PlayWinSound has
    // no such test.
    if (SoundSessionState::IsUISoundsOn) {
        PlaySound(_brushSound);
    }
}

void ColoringSoundPlayer::PlayTapSound() {
    if (SoundSessionState::IsUISoundsOn) {
        PlaySound(_UISound);
    }
}

} // namespace Coloring1::Paintingzone
