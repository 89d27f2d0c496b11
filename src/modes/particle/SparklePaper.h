#pragma once
// SparklePaper: sparkles glow on a night-blue paper, so the particle page shows it under the painting (and
// in its saved picture) instead of white.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string>

namespace Platform::Paint {
class CanvasController;
}

namespace Coloring1::Modes::Particle {

class SparklePaper : public Platform::Component {
public:
    Platform::Paint::CanvasController* _canvasController = nullptr; // scene-set
    Platform::Color _paper = Platform::Color{0.09f, 0.11f, 0.27f, 1};

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPageOpened(const std::string& uniqueId);

    Platform::Ref<Platform::Paint::CanvasController> _listened;
};

} // namespace Coloring1::Modes::Particle
