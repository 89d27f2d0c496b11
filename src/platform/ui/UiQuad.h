#pragma once
// What a graphic draws: textured parallelograms in its rect's local space (the pivot at (0, 0)).

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Rect.h"

#include <vector>

namespace Platform {
class Texture;
}

namespace Platform::UI {

struct UiQuad {
    Texture* texture = nullptr; // alive while the graphic is
    // The corner at uv's lower left, and the edges to the corners at uv's lower right and upper left.
    Vector2 origin;
    Vector2 axisU;
    Vector2 axisV;
    Rect uv; // texture pixels, y up
    Color color = Color::White();
    // Drawn at whole pixels of a screen canvas, so that texels meet pixels (text).
    bool snap = false;
};

using UiQuads = std::vector<UiQuad>;

// An axis-aligned quad over `area` showing `uv`.
inline UiQuad AlignedQuad(Texture* texture, Rect area, Rect uv, Color color) {
    return {texture, {area.x, area.y}, {area.width, 0}, {0, area.height}, uv, color};
}

// A plain white texture for graphics without one.
Texture& WhiteTexture();

} // namespace Platform::UI
