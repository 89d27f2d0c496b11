#pragma once
// ColortypeContainer: the color type of one glow color toggle. SetToggle switches the toggle on; when it is
// on already (a figure of the same color follows) it raises OnReselected instead, so the color is still
// announced.

#include "shell/Types/ColorType.h"

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Platform::UI {
class Toggle;
}

namespace Coloring1::PaintingZone::Glowing {

class ColortypeContainer : public Platform::Component {
public:
    // Scene-set.
    PaintingZone::ColorType _colortype = PaintingZone::ColorType::None;
    Platform::UI::Toggle* _toggle = nullptr;

    Platform::Event<> OnReselected;

    PaintingZone::ColorType ColorType() const { return _colortype; }
    void SetToggle();
};

// The glow color toggles; switches on those of a color type.
class BrushToolsContianer : public Platform::Component {
public:
    std::vector<ColortypeContainer*> _brushes; // scene-set

    const std::vector<ColortypeContainer*>& Brushes() const { return _brushes; }
    void SetBrushByColorType(PaintingZone::ColorType type);
};

} // namespace Coloring1::PaintingZone::Glowing
