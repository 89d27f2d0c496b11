/*
 * Gives the line its brush and scale on switch-on; switch-off changes nothing.
 */
#include "modes/water/StampSizeTool.h"

#include "platform/paint/LineConfig.h"

namespace Coloring1::Modes::Water {

void StampSizeTool::OnToggle(bool isOn) {
    if (isOn && _lineConfig) {
        _lineConfig->SetBrush(_brush, _scale);
    }
}

} // namespace Coloring1::Modes::Water
