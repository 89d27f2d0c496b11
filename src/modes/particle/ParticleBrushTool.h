#pragma once
// ParticleBrushTool: one particle color toggle. Switched on, the line paints its color with the particle
// brush at half scale; switched off, nothing changes.

#include "platform/core/Color.h"
#include "platform/ui/ToggleListener.h"

#include <memory>

namespace Platform::Paint {
class Brush;
class LineConfig;
} // namespace Platform::Paint

namespace Coloring1::Modes::Particle {

class ParticleBrushTool : public Platform::UI::ToggleListener {
public:
    static constexpr float PARTICLE_SCALE = 0.5f;

    ParticleBrushTool() : ToggleListener("ParticleBrushTool") {}

    // Scene-set.
    Platform::Color _color = Platform::Color::White();
    std::shared_ptr<Platform::Paint::Brush> _brush;
    Platform::Paint::LineConfig* _lineConfig = nullptr;

    void ChangeLineConfigPropertyOnClickBrush(bool isOn);

protected:
    void OnToggle(bool isOn) override { ChangeLineConfigPropertyOnClickBrush(isOn); }
};

} // namespace Coloring1::Modes::Particle
