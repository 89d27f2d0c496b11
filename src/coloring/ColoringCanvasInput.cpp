/*
 * Works out the horizontal band of the screen in which a stroke may end, and lets the stroke-end
 * event through only there. The band is computed in Awake and again at each size change while
 * enabled, and DrawEndAllowed reads the stored result.
 */
#include "coloring/ColoringCanvasInput.h"

#include "platform/render/Screen.h"

namespace Coloring1::Paintingzone {

using Platform::Paint::PaintingType;

DrawingBand ColoringCanvasInput::BandOf(PaintingType type, float w, float h) {
    switch (type) {
    case PaintingType::GlowPainting:
        return {0, w};
    case PaintingType::DefaultPaint: {
        // The page sits left of centre to leave room for the tools on the right.
        float left = 0.076f * w + (w - 0.266f * w) * 0.5f - 0.5f * h;
        // The centre falls at 0.076 + 0.734 / 2 = 0.443 of the width: at 1920 x 1080 the band runs
        // from about 310.6 to 1390.6.
        return {left, left + h};
    }
    default: {
        float left = (w - h) * 0.5f;
        return {left, left + h};
    }
    }
}

void ColoringCanvasInput::Awake() {
    OnSizeChanged(Platform::Screen::width(), Platform::Screen::height());
}

void ColoringCanvasInput::OnEnable() {
    Platform::Screen::sizeChanged.AddListener(this, &ColoringCanvasInput::OnSizeChanged);
}

void ColoringCanvasInput::OnDisable() {
    Platform::Screen::sizeChanged.RemoveListener(this, &ColoringCanvasInput::OnSizeChanged);
    CanvasInput::OnDisable();
}

void ColoringCanvasInput::OnSizeChanged(int width, int height) {
    _band = BandOf(_paintingType, static_cast<float>(width), static_cast<float>(height));
}

bool ColoringCanvasInput::DrawEndAllowed(Platform::Vector2 screen) {
    return _paintingType != PaintingType::NumberPainting && _band.Contains(screen.x);
}

} // namespace Coloring1::Paintingzone
