#pragma once
// DrawingParticlesEffect: the glow sprite that rides on the drawing point while a stroke goes on, hidden
// off the page's columns and when the stroke ends.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector2.h"

namespace Platform {
class SpriteRenderer;
}
namespace Platform::Paint {
class CanvasInput;
}

namespace Coloring1::PaintingZone::Glowing {

class DrawingParticlesEffect : public Platform::Component {
public:
    // Scene-set. The glow sprite is a child of the canvas, so stroke points (canvas units) place it.
    Platform::SpriteRenderer* _shiningImage = nullptr;
    Platform::Paint::CanvasInput* _canvasInput = nullptr;

    static constexpr float HALF_CANVAS = 1024;
    static constexpr float SHINE_Z = 90;

    void SwitchShine(Platform::Vector2 position);
    void SwitchOffShine(Platform::Vector2 position);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Ref<Platform::Paint::CanvasInput> _listened;
};

} // namespace Coloring1::PaintingZone::Glowing
