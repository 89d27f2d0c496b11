#pragma once
// WaterEndingBridge: a finished water page shows its whole picture on the canvas's back layer, so the
// page's saved picture and icon show it too.

#include "platform/core/Component.h"

#include <memory>

namespace Platform {
class RenderTexture;
}
namespace Platform::Paint {
class CanvasController;
}

namespace Coloring1::Paintingzone {

class WaterEndingBridge : public Platform::Component {
public:
    Platform::Paint::CanvasController* _canvasController = nullptr; // scene-set

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowPicture(std::shared_ptr<Platform::RenderTexture> picture);
};

} // namespace Coloring1::Paintingzone
