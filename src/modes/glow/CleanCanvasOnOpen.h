#pragma once
// CleanCanvasOnOpen: a glow page always starts on a blank canvas. The canvas restores the picture saved at
// the end of the last visit when the page opens (after the first figure is already shown), so it is
// cleared again then; the figure on screen hears the clear and puts all its dots back.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string>

namespace Platform::Paint {
class CanvasController;
}

namespace Coloring1::PaintingZone::Glowing {

class CleanCanvasOnOpen : public Platform::Component {
public:
    Platform::Paint::CanvasController* _canvasController = nullptr; // scene-set

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPageOpened(const std::string& uniqueId);

    Platform::Ref<Platform::Paint::CanvasController> _listened;
};

} // namespace Coloring1::PaintingZone::Glowing
