#include "coloring/CanvasPlacement.h"

#include "coloring/ColoringCanvasInput.h"

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

#include <algorithm>

namespace Coloring1::Paintingzone {

using Platform::Paint::PaintingType;

Platform::Rect CanvasPlacement::PageRect(PaintingType type, float w, float h) {
    DrawingBand band =
        ColoringCanvasInput::BandOf(type == PaintingType::GlowPainting ? PaintingType::None : type, w, h);
    if (type == PaintingType::DefaultPaint && h > 0 && w / h < NARROW_RATIO) {
        // Inside the screenshot's area on narrow screens, and a finger's width clear of the side buttons
        // (their column ends 195 units in, of 1080 high) and of the strips (from 300 units before the right
        // edge): near 4:3 the page would otherwise all but touch both.
        constexpr float BUTTONS_RIGHT = 195.0f / 1080, STRIPS_LEFT = 300.0f / 1080, MARGIN = 40.0f / 1080;
        float areaX = band.left + 0.1f * h, areaY = 0.05f * h, areaW = h - 0.15f * h, areaH = h - 0.1f * h;
        float left = std::max(areaX, (BUTTONS_RIGHT + MARGIN) * h);
        float right = std::min(areaX + areaW, w - (STRIPS_LEFT + MARGIN) * h);
        float side = std::max(0.0f, std::min(right - left, areaH));
        return {left + (right - left - side) * 0.5f, areaY + (areaH - side) * 0.5f, side, side};
    }
    return {band.left, 0, h, h};
}

void CanvasPlacement::Awake() {
    Refresh();
}

void CanvasPlacement::Refresh() {
    Platform::Camera* camera = Platform::Camera::Main();
    const float w = static_cast<float>(Platform::Screen::width());
    const float h = static_cast<float>(Platform::Screen::height());
    if (!camera || w <= 0 || h <= 0 || _canvasSize <= 0) {
        return;
    }
    Platform::Rect page = PageRect(_paintingType, w, h);
    const float unitsPerPixel = camera->orthographicSize * 2 / h;
    Platform::Vector3 cameraPosition = camera->transform().Position();
    Platform::Vector2 centre = page.center();
    Platform::Vector3 world{cameraPosition.x + (centre.x - w * 0.5f) * unitsPerPixel,
                            cameraPosition.y + (centre.y - h * 0.5f) * unitsPerPixel, 0};
    transform().SetPosition(world);
    if (_centreFollower) {
        _centreFollower->SetPosition(world);
    }
    float scale = page.width * unitsPerPixel / static_cast<float>(_canvasSize);
    transform().SetLocalScale({scale, scale, 1});
}

} // namespace Coloring1::Paintingzone
