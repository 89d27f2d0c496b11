/*
 * Ties the inherited DisableTouch to PaintingZone::OnSceneClose; RemoveListener must name the same
 * object and method as AddListener to undo it.
 */
#include "coloring/ColoingImageTouchSwitcher.h"

#include "coloring/PaintingZone.h"

namespace Coloring1::Paintingzone {

void ColoingImageTouchSwitcher::AddListener() {
    PaintingZone::OnSceneClose.AddListener(this, &ColoingImageTouchSwitcher::DisableTouch);
}

void ColoingImageTouchSwitcher::RemoveListener() {
    PaintingZone::OnSceneClose.RemoveListener(this, &ColoingImageTouchSwitcher::DisableTouch);
}

} // namespace Coloring1::Paintingzone
