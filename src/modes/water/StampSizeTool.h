#pragma once
// StampSizeTool: one brush size of water coloring; switched on, the line paints with the stamp at its scale.

#include "platform/ui/ToggleListener.h"

#include <memory>

namespace Platform::Paint {
class Brush;
class LineConfig;
} // namespace Platform::Paint

namespace Coloring1::Modes::Water {

class StampSizeTool : public Platform::UI::ToggleListener {
public:
    StampSizeTool() : ToggleListener("StampSizeTool") {}

    // Scene-set.
    std::shared_ptr<Platform::Paint::Brush> _brush;
    float _scale = 2;
    Platform::Paint::LineConfig* _lineConfig = nullptr;

protected:
    void OnToggle(bool isOn) override;
};

} // namespace Coloring1::Modes::Water
