/*
 * While enabled, listens for pages that end automatically and counts the first of them in the
 * stored preference that RateUsOpener reads.
 */
#include "rateus/FirstGameMarker.h"

#include "rateus/RateUsOpener.h"
#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"

#include "platform/device/PlayerPrefs.h"

namespace Coloring1::RateUs {

using Coloring1::PaintingZone::SignalEvents::GameAutomaticEndingSignal;

void FirstGameMarker::OnEnable() {
    ::Messaging::Signals::Get<GameAutomaticEndingSignal>().AddListener(this, &FirstGameMarker::OnPageEnded);
}

void FirstGameMarker::OnDisable() {
    ::Messaging::Signals::Get<GameAutomaticEndingSignal>().RemoveListener(this, &FirstGameMarker::OnPageEnded);
}

void FirstGameMarker::OnPageEnded() {
    // Only 0 may advance here: a second page would otherwise turn 1 into 2, and
    // RateUsOpener::Start would skip its dialog.
    if (Platform::PlayerPrefs::GetInt(RateUsOpener::FIRST_GAME, 0) == 0) {
        RateUsOpener::IncreaseTheGameQuantity();
    }
}

} // namespace Coloring1::RateUs
