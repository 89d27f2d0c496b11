/*
 * Passes a figure's color to the set of brush toggles, unless it is Default or no set is assigned.
 */
#include "modes/glow/BrushColorChanger.h"

#include "modes/glow/ColortypeContainer.h"

namespace Coloring1::PaintingZone::Glowing {

void BrushColorChanger::ChangeBrushColor(PaintingZone::ColorType type) {
    if (type == PaintingZone::ColorType::Default || !_brush) {
        return;
    }
    _brush->SetBrushByColorType(type);
}

} // namespace Coloring1::PaintingZone::Glowing
