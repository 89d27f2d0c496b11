/*
 * Passes a canvas's page-opened event on to a subclass hook, subscribing on enable and
 * unsubscribing on disable.
 */
#include "platform/paint/PageOpenedListener.h"

#include "platform/paint/CanvasController.h"

namespace Platform::Paint {

void PageOpenedListener::OnEnable() {
    // Remembered separately so that OnDisable unsubscribes from this canvas even if
    // _canvasController changes meanwhile.
    _listened = _canvasController;
    if (auto* controller = _listened.Get()) {
        controller->OnPageOpened.AddListener(this, &PageOpenedListener::Forward);
    }
}

void PageOpenedListener::OnDisable() {
    if (auto* controller = _listened.Get()) {
        controller->OnPageOpened.RemoveListener(this, &PageOpenedListener::Forward);
    }
    _listened = nullptr;
}

void PageOpenedListener::Forward(const std::string& uniqueId) {
    if (auto* controller = _listened.Get()) {
        OnPageOpened(*controller, uniqueId);
    }
}

} // namespace Platform::Paint
