/*
 * A plain value type for colour arithmetic, usable in constant expressions. The operators work on
 * all four channels, alpha included, and do not clamp, so results may leave 0..1 until ToByte
 * brings them back.
 */
#pragma once
// Color: four floats r, g, b, a from 0 to 1 (straight alpha).

#include <algorithm>
#include <cstdint>

namespace Platform {

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

    // `t` is not clamped: from 0.2 to 0.6, 0.5 gives 0.4 and 2 gives 1.0.
    static constexpr Color Lerp(Color x, Color y, float t) { return x + (y - x) * t; }
    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Adding 0.5 before the cast rounds to nearest: 0.5 becomes 127.5, then 128. Bytes taken in by
    // FromBytes come back unchanged.
    static constexpr std::uint8_t ToByte(float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
};

} // namespace Platform
