/*
 * Writes color and brush into the line configuration when its toggle goes on; an off event leaves
 * both unchanged.
 */
#include "modes/particle/ParticleBrushTool.h"

#include "platform/paint/LineConfig.h"

namespace Coloring1::Modes::Particle {

void ParticleBrushTool::ChangeLineConfigPropertyOnClickBrush(bool isOn) {
    if (!isOn || !_lineConfig) {
        return;
    }
    _lineConfig->SetColor(_color);
    _lineConfig->SetBrush(_brush, PARTICLE_SCALE);
}

} // namespace Coloring1::Modes::Particle
