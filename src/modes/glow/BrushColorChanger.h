#pragma once
// BrushColorChanger: switches the glow brush to a figure's color; `Default` keeps the brush as it is.

#include "shell/Types/ColorType.h"

#include "platform/core/Component.h"

namespace Coloring1::Paintingzone {
class ColorContainer;
}

namespace Coloring1::PaintingZone::Glowing {

class BrushToolsContianer;

class BrushColorChanger : public Platform::Component {
public:
    // Scene-set.
    Paintingzone::ColorContainer* _colorContainer = nullptr;
    BrushToolsContianer* _brush = nullptr;

    void ChangeBrushColor(PaintingZone::ColorType type);
};

} // namespace Coloring1::PaintingZone::Glowing
