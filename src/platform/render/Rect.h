/*
 * Plain rectangle values, stored as a corner plus a size, with the far edges worked out on demand.
 * RectInt adds the clipping and merging that bounds need, and treats a width or height of zero or
 * less as empty.
 */
#pragma once
// Rectangles: Rect in floats (world units, texture pixels), RectInt in whole pixels. Both have their origin
// at the lower left (y up), as screens and textures do in this engine.

#include "platform/core/Vector2.h"

#include <algorithm>

namespace Platform {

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
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 size() const { return {width, height}; }
    // The low edges are inside and the high edges outside: with x 0 and width 10, 0 is in and 10
    // is not, so a point on a shared edge belongs to one neighbour.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
};

struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool operator==(const RectInt&) const = default;
    constexpr int xMax() const { return x + width; }
    constexpr int yMax() const { return y + height; }
    constexpr bool Empty() const { return width <= 0 || height <= 0; }

    // Without overlap the size is clamped to 0 but the corner is kept: x 0..10 with 20..25 gives x
    // 20, width 0. Test the result with Empty(), not by comparing it.
    static constexpr RectInt Intersect(RectInt a, RectInt b) {
        int x0 = std::max(a.x, b.x);
        int y0 = std::max(a.y, b.y);
        int x1 = std::min(a.xMax(), b.xMax());
        int y1 = std::min(a.yMax(), b.yMax());
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    // An empty operand is passed over, since its corner would otherwise stretch the box.
    static constexpr RectInt Union(RectInt a, RectInt b) {
        if (a.Empty()) {
            return b;
        }
        if (b.Empty()) {
            return a;
        }
        int x0 = std::min(a.x, b.x);
        int y0 = std::min(a.y, b.y);
        return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
    }
};

} // namespace Platform
