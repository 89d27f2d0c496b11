/*
 * Finds the toggles that belong to a color type and has each switch itself on or report that it
 * was on already.
 */
#include "modes/glow/ColortypeContainer.h"

#include "platform/ui/Toggle.h"

namespace Coloring1::PaintingZone::Glowing {

void ColortypeContainer::SetToggle() {
    if (!_toggle) {
        return;
    }
    if (_toggle->isOn()) {
        OnReselected.Invoke();
        return;
    }
    _toggle->SetIsOn(true);
}

void BrushToolsContianer::SetBrushByColorType(PaintingZone::ColorType type) {
    for (auto* container : _brushes) {
        if (container && container->ColorType() == type) {
            // The search goes on after a match, so containers sharing a type are all asked.
            container->SetToggle();
        }
    }
}

} // namespace Coloring1::PaintingZone::Glowing
