#pragma once
// CanvasSwitcher: the scene's interface canvas is off exactly while a number gate is open.

#include "platform/core/Component.h"

#include <functional>

namespace Platform::UI {
class Canvas;
}

namespace Coloring1::Paintingzone {

class CanvasSwitcher : public Platform::Component {
public:
    Platform::UI::Canvas* _canvas = nullptr; // scene-set

    void SetActiveCanvas();
    // The gate's action is not ours to run.
    void SetDisableCanvas(std::function<void()> action);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Coloring1::Paintingzone
