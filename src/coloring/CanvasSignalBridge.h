#pragma once
// CanvasSignalBridge: the painting kit answers the app's signals through this component: a page that ends
// by itself is saved (picture and icon), and a cleared canvas is announced as CanvasClearedSignal.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Platform::Paint {
class CanvasController;
}

namespace Coloring1::Paintingzone {

class CanvasSignalBridge : public Platform::Component {
public:
    Platform::Paint::CanvasController* _canvasController = nullptr; // scene-set

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SavePage();
    void OnCanvasCleared();

    Platform::Ref<Platform::Paint::CanvasController> _listened; // may go before this component
};

} // namespace Coloring1::Paintingzone
