/*
 * Clears the canvas whenever a page-opened call arrives, whatever page id comes with it.
 */
#include "modes/glow/CleanCanvasOnOpen.h"

#include "platform/paint/CanvasController.h"

namespace Coloring1::PaintingZone::Glowing {

void CleanCanvasOnOpen::OnPageOpened(Platform::Paint::CanvasController& controller, const std::string&) {
    controller.Clear();
}

} // namespace Coloring1::PaintingZone::Glowing
