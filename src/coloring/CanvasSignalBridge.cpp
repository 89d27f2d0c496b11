/*
 * Carries events both ways between the app's global signals and the scene's canvas controller
 * while the component is enabled. A GameAutomaticEndingSignal leads to SavePage on the controller,
 * and the controller's OnCanvasCleared goes out again as CanvasClearedSignal.
 */
#include "coloring/CanvasSignalBridge.h"

#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"

#include "platform/core/Log.h"
#include "platform/paint/CanvasController.h"

namespace Coloring1::Paintingzone {

using Coloring1::PaintingZone::Glowing::SignalEvents::CanvasClearedSignal;
using Coloring1::PaintingZone::SignalEvents::GameAutomaticEndingSignal;

void CanvasSignalBridge::OnEnable() {
    ::Messaging::Signals::Get<GameAutomaticEndingSignal>().AddListener(this, &CanvasSignalBridge::SavePage);
    _listened = _canvasController;
    if (auto* controller = _listened.Get()) {
        controller->OnCanvasCleared.AddListener(this, &CanvasSignalBridge::OnCanvasCleared);
    }
}

void CanvasSignalBridge::OnDisable() {
    ::Messaging::Signals::Get<GameAutomaticEndingSignal>().RemoveListener(this, &CanvasSignalBridge::SavePage);
    // The Ref gives null once the controller is gone, so the listener is taken off the same object
    // OnEnable put it on, even if _canvasController was reassigned since.
    if (auto* controller = _listened.Get()) {
        controller->OnCanvasCleared.RemoveListener(this, &CanvasSignalBridge::OnCanvasCleared);
    }
    _listened = nullptr;
}

void CanvasSignalBridge::SavePage() {
    if (!_canvasController || !_canvasController->SavePage()) {
        Platform::Log::Warning("The finished page could not be saved: no page is open", this);
    }
}

void CanvasSignalBridge::OnCanvasCleared() {
    ::Messaging::Signals::Get<CanvasClearedSignal>().Dispatch();
}

} // namespace Coloring1::Paintingzone
