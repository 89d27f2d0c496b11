#include "modes/glow/CleanCanvasOnOpen.h"

#include "platform/paint/CanvasController.h"

namespace Coloring1::PaintingZone::Glowing {

void CleanCanvasOnOpen::OnEnable() {
    _listened = _canvasController;
    if (auto* controller = _listened.Get()) {
        controller->OnPageOpened.AddListener(this, &CleanCanvasOnOpen::OnPageOpened);
    }
}

void CleanCanvasOnOpen::OnDisable() {
    if (auto* controller = _listened.Get()) {
        controller->OnPageOpened.RemoveListener(this, &CleanCanvasOnOpen::OnPageOpened);
    }
    _listened = nullptr;
}

void CleanCanvasOnOpen::OnPageOpened(const std::string&) {
    if (auto* controller = _listened.Get()) {
        controller->Clear();
    }
}

} // namespace Coloring1::PaintingZone::Glowing
