#pragma once
// Grey tones of a region picture are told apart by red alone (the region picture is grey, so red is the grey
// byte); two reds match when they are approximately equal, the way float comparison is made tolerant here.

#include "platform/core/Color.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Coloring1::Modes::Number {

inline bool Approximately(float a, float b) {
    float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(0.000001f * scale, std::numeric_limits<float>::denorm_min() * 8);
}

inline bool SameGray(Platform::Color a, Platform::Color b) {
    return Approximately(a.r, b.r);
}

} // namespace Coloring1::Modes::Number
