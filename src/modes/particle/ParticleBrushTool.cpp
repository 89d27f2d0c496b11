#include "modes/particle/ParticleBrushTool.h"

#include "platform/core/Log.h"
#include "platform/paint/LineConfig.h"
#include "platform/ui/Toggle.h"

namespace Coloring1::Modes::Particle {

void ParticleBrushTool::Awake() {
    _toggle = GetComponent<Platform::UI::Toggle>();
    if (!_toggle) {
        Platform::Log::Error("ParticleBrushTool needs a Toggle on its object", this);
    }
}

void ParticleBrushTool::OnEnable() {
    if (_toggle) {
        _toggle->onValueChanged.AddListener(this, &ParticleBrushTool::ChangeLineConfigPropertyOnClickBrush);
    }
}

void ParticleBrushTool::OnDisable() {
    if (_toggle) {
        _toggle->onValueChanged.RemoveListener(this, &ParticleBrushTool::ChangeLineConfigPropertyOnClickBrush);
    }
}

void ParticleBrushTool::ChangeLineConfigPropertyOnClickBrush(bool isOn) {
    if (!isOn || !_lineConfig) {
        return;
    }
    _lineConfig->SetColor(_color);
    _lineConfig->SetBrush(_brush, PARTICLE_SCALE);
}

} // namespace Coloring1::Modes::Particle
