/*
 * While enabled, answers the first GameEndSignal with GameAutomaticEndingSignal.
 */
#include "modes/glow/GlowEndingBridge.h"

#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"

namespace Coloring1::PaintingZone::Glowing {

using namespace PaintingZone::SignalEvents;

void GlowEndingBridge::OnEnable() {
    ::Messaging::Signals::Get<GameEndSignal>().AddListener(this, &GlowEndingBridge::OnGameEnd);
}

void GlowEndingBridge::OnDisable() {
    ::Messaging::Signals::Get<GameEndSignal>().RemoveListener(this, &GlowEndingBridge::OnGameEnd);
}

void GlowEndingBridge::OnGameEnd() {
    // The flag is set before the dispatch and is not reset on disable, so neither a nested signal
    // nor re-enabling brings a second ending.
    if (_ended) {
        return;
    }
    _ended = true;
    ::Messaging::Signals::Get<GameAutomaticEndingSignal>().Dispatch();
}

} // namespace Coloring1::PaintingZone::Glowing
