/*
 * Turns one interface canvas off on ActivateParentalGateSignal and on again on
 * ParentalGateCloseSignal. Both signals are heard only while this component is enabled.
 */
#include "coloring/CanvasSwitcher.h"

#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"

#include "platform/ui/Canvas.h"

namespace Coloring1::Paintingzone {

using namespace Coloring1::Menu::ParentalGate::SignalEvents;

void CanvasSwitcher::OnEnable() {
    ::Messaging::Signals::Get<ParentalGateCloseSignal>().AddListener(this, &CanvasSwitcher::SetActiveCanvas);
    ::Messaging::Signals::Get<ActivateParentalGateSignal>().AddListener(this, &CanvasSwitcher::SetDisableCanvas);
}

void CanvasSwitcher::OnDisable() {
    ::Messaging::Signals::Get<ParentalGateCloseSignal>().RemoveListener(this, &CanvasSwitcher::SetActiveCanvas);
    ::Messaging::Signals::Get<ActivateParentalGateSignal>().RemoveListener(this, &CanvasSwitcher::SetDisableCanvas);
}

void CanvasSwitcher::SetActiveCanvas() {
    if (_canvas) {
        _canvas->SetEnabled(true);
    }
}

// The unnamed parameter is there to match what the signal sends; the action is neither called nor
// kept, so this listener only hides the canvas.
void CanvasSwitcher::SetDisableCanvas(std::function<void()>) {
    if (_canvas) {
        _canvas->SetEnabled(false);
    }
}

} // namespace Coloring1::Paintingzone
