#pragma once
// ParticleBrushTool: one particle color toggle. Switched on, the line paints its color with the particle
// brush at half scale; switched off, nothing changes.

#include "platform/core/Color.h"
#include "platform/core/Component.h"

#include <memory>

namespace Platform::Paint {
class Brush;
class LineConfig;
} // namespace Platform::Paint
namespace Platform::UI {
class Toggle;
}

namespace Coloring1::Modes::Particle {

class ParticleBrushTool : public Platform::Component {
public:
    static constexpr float PARTICLE_SCALE = 0.5f;

    // Scene-set.
    Platform::Color _color = Platform::Color::White();
    std::shared_ptr<Platform::Paint::Brush> _brush;
    Platform::Paint::LineConfig* _lineConfig = nullptr;

    void ChangeLineConfigPropertyOnClickBrush(bool isOn);
    Platform::UI::Toggle* toggle() const { return _toggle; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::UI::Toggle* _toggle = nullptr;
};

} // namespace Coloring1::Modes::Particle
