/*
 * A value type holding a corner and a size; far edges and centre are computed on each call.
 */
#pragma once
// Rectangle of the UI in floats, origin at the lower left (y up).

#include "platform/core/Vector2.h"

namespace Platform::UI {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 size() const { return {width, height}; }
    // Left and lower edges are inside, right and upper ones are not: with x 0 and width 10, 0 is
    // in and 10 is out. A zero width or height contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
};

} // namespace Platform::UI
