#pragma once
// Gradient: a color along 0..1 through keys, blended linearly between them and held beyond the ends.
// An empty gradient is white, so an unset color-over-lifetime or line gradient changes nothing.

#include "platform/core/Color.h"

#include <initializer_list>
#include <vector>

namespace Platform {

struct GradientKey {
    float time = 0;
    Color color = Color::White();
};

class Gradient {
public:
    Gradient() = default;
    // Keys in any order; they are kept sorted by time.
    Gradient(std::initializer_list<GradientKey> keys);
    static Gradient Constant(Color color) { return Gradient{{0, color}}; }
    static Gradient TwoColors(Color start, Color end) { return Gradient{{0, start}, {1, end}}; }

    Color Evaluate(float time) const;
    const std::vector<GradientKey>& Keys() const { return _keys; }
    void SetKeys(std::vector<GradientKey> keys);

private:
    std::vector<GradientKey> _keys;
};

} // namespace Platform
