#pragma once
// ParticleBrushTool (glow): one glow color toggle. Switched on (by the child or for a new figure) it sets
// the line to its color and brush at half scale and says the color's name; switched off, nothing changes.

#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "platform/ui/ToggleListener.h"

#include <memory>

namespace Platform::Paint {
class Brush;
class LineConfig;
} // namespace Platform::Paint
namespace Coloring1::Common::Audio {
class AudioPooling;
}
namespace Coloring1::Paintingzone {
class ColorContainer;
}

namespace Coloring1::PaintingZone::Glowing {

class ColortypeContainer;

class ParticleBrushTool : public Platform::UI::ToggleListener {
public:
    static constexpr float BRUSH_SCALE = 0.5f;

    ParticleBrushTool() : ToggleListener("ParticleBrushTool") {}

    // Scene-set.
    Platform::Color _color = Platform::Color::White();
    std::shared_ptr<Platform::Paint::Brush> _brush;
    Platform::Paint::LineConfig* _lineConfig = nullptr;
    ColortypeContainer* _colortype = nullptr;
    Common::Audio::AudioPooling* _audioPooling = nullptr;
    Paintingzone::ColorContainer* _colorContainer = nullptr;

    void ChangeLineConfigPropertyOnClickBrush(bool isOn);
    void PlaySound();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnToggle(bool isOn) override { ChangeLineConfigPropertyOnClickBrush(isOn); }

private:
    Platform::Ref<ColortypeContainer> _listenedColortype;
};

} // namespace Coloring1::PaintingZone::Glowing
