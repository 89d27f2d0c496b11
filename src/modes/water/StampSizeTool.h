#pragma once
// StampSizeTool: one brush size of water coloring; switched on, the line paints with the stamp at its scale.

#include "platform/core/Component.h"

#include <memory>

namespace Platform::Paint {
class Brush;
class LineConfig;
} // namespace Platform::Paint
namespace Platform::UI {
class Toggle;
}

namespace Coloring1::Modes::Water {

class StampSizeTool : public Platform::Component {
public:
    // Scene-set.
    std::shared_ptr<Platform::Paint::Brush> _brush;
    float _scale = 2;
    Platform::Paint::LineConfig* _lineConfig = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnToggle(bool isOn);

    Platform::UI::Toggle* _toggle = nullptr;
};

} // namespace Coloring1::Modes::Water
