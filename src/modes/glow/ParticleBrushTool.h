#pragma once
// ParticleBrushTool (glow): one glow color toggle. Switched on (by the child or for a new figure) it sets
// the line to its color and brush at half scale and says the color's name; switched off, nothing changes.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <memory>

namespace Platform::Paint {
class Brush;
class LineConfig;
} // namespace Platform::Paint
namespace Platform::UI {
class Toggle;
}
namespace Coloring1::Common::Audio {
class AudioPooling;
}
namespace Coloring1::Paintingzone {
class ColorContainer;
}

namespace Coloring1::PaintingZone::Glowing {

class ColortypeContainer;

class ParticleBrushTool : public Platform::Component {
public:
    static constexpr float BRUSH_SCALE = 0.5f;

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
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::UI::Toggle* _toggle = nullptr;
    Platform::Ref<ColortypeContainer> _listenedColortype;
};

} // namespace Coloring1::PaintingZone::Glowing
