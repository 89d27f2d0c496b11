/*
 * Moves a glow sprite along with the drawing events of the canvas input and hides it when drawing
 * ends. The input it subscribed to is remembered from OnEnable to OnDisable, so the listeners are
 * removed from that same one.
 */
#include "modes/glow/DrawingParticlesEffect.h"

#include "platform/core/SceneObject.h"
#include "platform/paint/CanvasInput.h"
#include "platform/render/SpriteRenderer.h"

namespace Coloring1::PaintingZone::Glowing {

void DrawingParticlesEffect::OnEnable() {
    _listened = _canvasInput;
    if (auto* input = _listened.Get()) {
        input->OnDrawing.AddListener(this, &DrawingParticlesEffect::SwitchShine);
        input->OnDrawEnd.AddListener(this, &DrawingParticlesEffect::SwitchOffShine);
    }
}

void DrawingParticlesEffect::OnDisable() {
    if (auto* input = _listened.Get()) {
        input->OnDrawing.RemoveListener(this, &DrawingParticlesEffect::SwitchShine);
        input->OnDrawEnd.RemoveListener(this, &DrawingParticlesEffect::SwitchOffShine);
    }
    _listened = nullptr;
}

void DrawingParticlesEffect::SwitchShine(Platform::Vector2 position) {
    if (!_shiningImage) {
        return;
    }
    auto& shine = _shiningImage->sceneObject();
    // The limits themselves still count as inside: x = 1024 shows the glow, 1025 hides it. The
    // height is not checked.
    if (position.x > HALF_CANVAS || position.x < -HALF_CANVAS) {
        shine.SetActive(false);
        return;
    }
    // Switched on at each point inside, since a stroke that left the columns can come back.
    shine.SetActive(true);
    shine.transform().SetLocalPosition({position.x, position.y, SHINE_Z});
}

void DrawingParticlesEffect::SwitchOffShine(Platform::Vector2) {
    if (_shiningImage) {
        _shiningImage->sceneObject().SetActive(false);
    }
}

} // namespace Coloring1::PaintingZone::Glowing
