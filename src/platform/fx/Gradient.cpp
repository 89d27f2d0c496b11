/*
 * Keeps color keys sorted by time and finds the color at a given time from the two keys around it.
 */
#include "platform/fx/Gradient.h"

#include <algorithm>

namespace Platform {

Gradient::Gradient(std::initializer_list<GradientKey> keys) {
    SetKeys(std::vector<GradientKey>(keys));
}

void Gradient::SetKeys(std::vector<GradientKey> keys) {
    // Stable, so keys at the same time keep their given order and form a hard step.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
    _keys = std::move(keys);
}

Color Gradient::Evaluate(float time) const {
    if (_keys.empty()) {
        return Color::White();
    }
    if (time <= _keys.front().time) {
        return _keys.front().color;
    }
    if (time >= _keys.back().time) {
        return _keys.back().color;
    }
    // The returns above leave time strictly inside the keys, so both neighbours exist.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const GradientKey& key) { return t < key.time; });
    const GradientKey& b = *next;
    const GradientKey& a = *(next - 1);
    float span = b.time - a.time;
    return span > 0 ? Color::Lerp(a.color, b.color, (time - a.time) / span) : b.color;
}

} // namespace Platform
