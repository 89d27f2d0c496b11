/*
 * Passes a tap to the VerticalScrollLerp above it; without one the tap does nothing.
 */
#include "menu/ScrollIDContainer.h"

#include "menu/VerticalScrollLerp.h"

namespace Coloring1::Menu {

void ScrollIDContainer::OnPointerClick(Platform::UI::PointerEventData&) {
    if (auto* list = GetComponentInParent<VerticalScrollLerp>()) {
        list->LerpByContentID(_id);
    }
}

} // namespace Coloring1::Menu
