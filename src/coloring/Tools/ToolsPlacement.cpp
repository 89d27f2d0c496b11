/*
 * Shifts a group of UI objects left when the gap between page and strip exceeds the gap on the
 * reference screen. Awake records each object's home x, and Refresh places the objects from those
 * homes.
 */
#include "coloring/Tools/ToolsPlacement.h"

#include "coloring/CanvasPlacement.h"

#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Coloring1::Coloring::Tools {

namespace {

// The 16:9 screen the layout was made on, in canvas units.
constexpr float REFERENCE_WIDTH = 1920;
constexpr float REFERENCE_HEIGHT = 1080;

} // namespace

float ToolsPlacement::ShiftFor(Platform::Paint::PaintingType type, float stripLeftFromRight, float width, float height,
                               float scale) {
    if (width <= 0 || height <= 0 || scale <= 0) {
        return 0;
    }
    // Page and screen widths are in pixels, so both are divided by the scale to compare with the
    // strip's canvas units.
    auto gap = [&](float w, float h, float s) {
        float pageRight = Paintingzone::CanvasPlacement::PageRect(type, w, h).xMax() / s;
        return w / s - stripLeftFromRight - pageRight;
    };
    const float reference = gap(REFERENCE_WIDTH, REFERENCE_HEIGHT, 1);
    // With a reference gap of 100, a gap of 160 gives -60, while a gap of 80 gives 0.
    return std::min(0.0f, reference - gap(width, height, scale));
}

void ToolsPlacement::Awake() {
    for (auto* follower : _followers) {
        // A null follower still gets an entry, so both lists share indices.
        _homeX.push_back(follower ? follower->anchoredPosition().x : 0);
    }
}

void ToolsPlacement::Refresh() {
    auto* canvas = GetComponentInParent<Platform::UI::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1;
    const float shift = ShiftFor(_paintingType, _stripLeftFromRight, static_cast<float>(Platform::Screen::width()),
                                 static_cast<float>(Platform::Screen::height()), scale);
    for (std::size_t i = 0; i < _followers.size() && i < _homeX.size(); ++i) {
        if (auto* follower = _followers[i]) {
            Platform::Vector2 at = follower->anchoredPosition();
            // Starting from the home x keeps repeated calls from adding up.
            follower->SetAnchoredPosition({_homeX[i] + shift, at.y});
        }
    }
}

} // namespace Coloring1::Coloring::Tools
