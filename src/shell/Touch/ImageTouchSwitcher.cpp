/*
 * Blocks or passes touches through one flag on the Image that Awake looks up; without an Image
 * both calls do nothing.
 */
#include "shell/Touch/ImageTouchSwitcher.h"

#include "platform/core/Log.h"

namespace Coloring1::Common::Touch {

void ImageTouchSwitcher::Awake() {
    _imageRayCasting = GetComponent<Platform::UI::Image>();
    if (!_imageRayCasting) {
        Platform::Log::Error("ImageTouchSwitcher needs an Image on its object", this);
    }
}

void ImageTouchSwitcher::DisableTouch() {
    if (auto* image = _imageRayCasting.Get()) {
        // A raycast target takes the touch itself, hence true to disable.
        image->SetRaycastTarget(true);
    }
}

void ImageTouchSwitcher::EnableTouch() {
    if (auto* image = _imageRayCasting.Get()) {
        image->SetRaycastTarget(false);
    }
}

} // namespace Coloring1::Common::Touch
