#include "modes/water/StampSizeTool.h"

#include "platform/paint/LineConfig.h"
#include "platform/ui/Toggle.h"

namespace Coloring1::Modes::Water {

void StampSizeTool::Awake() {
    _toggle = GetComponent<Platform::UI::Toggle>();
}

void StampSizeTool::OnEnable() {
    if (_toggle) {
        _toggle->onValueChanged.AddListener(this, &StampSizeTool::OnToggle);
    }
}

void StampSizeTool::OnDisable() {
    if (_toggle) {
        _toggle->onValueChanged.RemoveListener(this, &StampSizeTool::OnToggle);
    }
}

void StampSizeTool::OnToggle(bool isOn) {
    if (isOn && _lineConfig) {
        _lineConfig->SetBrush(_brush, _scale);
    }
}

} // namespace Coloring1::Modes::Water
