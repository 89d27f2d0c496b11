#pragma once
// SparklePaper: sparkles glow on a night-blue paper, so the particle page shows it under the painting (and
// in its saved picture) instead of white.

#include "platform/core/Color.h"
#include "platform/paint/PageOpenedListener.h"

namespace Coloring1::Modes::Particle {

class SparklePaper : public Platform::Paint::PageOpenedListener {
public:
    Platform::Color _paper = Platform::Color{0.09f, 0.11f, 0.27f, 1};

protected:
    void OnPageOpened(Platform::Paint::CanvasController& controller, const std::string& uniqueId) override;
};

} // namespace Coloring1::Modes::Particle
