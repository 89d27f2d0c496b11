#pragma once
// AmplitudeEventsinColoring: the coloring scene's usage events: "<tool> brush" when a tool is chosen
// ("Pencil brush") and "Screenshot clicked" when the camera took a picture.

#include "shell/Types/BrushPanelType.h"

#include "platform/core/Component.h"

#include <memory>

namespace Platform {
class Texture2D;
}

namespace Coloring1::Paintingzone {

class AmplitudeEventsinColoring : public Platform::Component {
public:
    static constexpr const char* SCREENSHOT_CLICKED = "Screenshot clicked";

    void BrushClick(Coloring::Tools::BrushPanelType type);
    void CaptureClick(std::shared_ptr<Platform::Texture2D> texture);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Coloring1::Paintingzone
