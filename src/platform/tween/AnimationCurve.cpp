/*
 * Keeps keys sorted by time, with no two at the same time, and evaluates the curve between them.
 * Changes to the keys end in SmoothTangents, so evaluation finds the tangents ready. Evaluate
 * first lets WrapTime bring the time into the keyed range, then finds the two keys around it and
 * blends them with Hermite. The binary searches and the divisions by a time span both rely on the
 * sorted, distinct times.
 */
#include "platform/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

float Slope(const Keyframe& a, const Keyframe& b) {
    return (b.value - a.value) / (b.time - a.time);
}

// Tangents are slopes per unit of time, hence the factor `span`. Halfway, at s = 0.5, the two
// values weigh 0.5 each and the tangent terms 0.125 and -0.125.
float Hermite(const Keyframe& a, const Keyframe& b, float time) {
    float span = b.time - a.time;
    float s = (time - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * span * b.inTangent;
}

} // namespace

// Going through AddKey lets the keys come in any order; of two with the same time the first stays.
AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& key : keys) {
        AddKey(key);
    }
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve{{timeStart, valueStart}, {timeEnd, valueEnd}};
}

int AnimationCurve::AddKey(Keyframe key) {
    auto at = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                               [](const Keyframe& k, float time) { return k.time < time; });
    if (at != _keys.end() && at->time == key.time) {
        return -1;
    }
    int index = static_cast<int>(at - _keys.begin());
    _keys.insert(at, key);
    SmoothTangents();
    return index;
}

int AnimationCurve::MoveKey(int index, Keyframe key) {
    if (index < 0 || index >= Length()) {
        return -1;
    }
    Keyframe old = _keys[static_cast<std::size_t>(index)];
    // The key comes out first so that it cannot collide with itself when its time is unchanged. If
    // another key holds the new time, the old one goes back into its free place.
    _keys.erase(_keys.begin() + index);
    int moved = AddKey(key);
    if (moved < 0) {
        AddKey(old);
    }
    return moved;
}

void AnimationCurve::SetKeyValue(int index, float value) {
    if (index < 0 || index >= Length()) {
        return;
    }
    _keys[static_cast<std::size_t>(index)].value = value;
    SmoothTangents();
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) {
        return;
    }
    _keys.erase(_keys.begin() + index);
    SmoothTangents();
}

void AnimationCurve::SmoothTangents() {
    std::size_t n = _keys.size();
    for (std::size_t i = 0; i < n; ++i) {
        Keyframe& key = _keys[i];
        if (!key.autoTangents) {
            continue;
        }
        float tangent = 0;
        if (n >= 2 && (i == 0 || i == n - 1)) {
            tangent = i == 0 ? Slope(_keys[0], _keys[1]) : Slope(_keys[n - 2], _keys[n - 1]);
        } else if (n >= 3) {
            const Keyframe& prev = _keys[i - 1];
            const Keyframe& next = _keys[i + 1];
            // Values 0, 1, 0 give a product of -1, so the middle key is flat. Values 0, 1, 3 at
            // times 0, 1, 2 give it the slope 1.5.
            bool extremum = (key.value - prev.value) * (next.value - key.value) <= 0;
            tangent = extremum ? 0.0f : Slope(prev, next);
        }
        key.inTangent = tangent;
        key.outTangent = tangent;
    }
}

float AnimationCurve::WrapTime(float time) const {
    float first = _keys.front().time;
    float last = _keys.back().time;
    float span = last - first;
    WrapMode mode = time < first ? _preWrap : _postWrap;
    if (span <= 0 || mode == WrapMode::Once || (time >= first && time <= last)) {
        return std::clamp(time, first, last);
    }
    // Works in periods of two spans, one forth and one back. With keys from 1 to 3, time 3.5 has
    // offset 2.5: Loop gives 1.5 and PingPong 2.5.
    float offset = std::fmod(time - first, 2 * span);
    // fmod keeps the sign of its first argument, so times before the first key are shifted up by
    // one period.
    if (offset < 0) {
        offset += 2 * span;
    }
    if (mode == WrapMode::Loop) {
        return first + std::fmod(offset, span);
    }
    return first + (offset <= span ? offset : 2 * span - offset);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0;
    }
    if (_keys.size() == 1) {
        return _keys.front().value;
    }
    time = WrapTime(time);
    auto next =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // No key is later than the last key's own time, so that time ends here with the exact last
    // value.
    if (next == _keys.end()) {
        return _keys.back().value;
    }
    if (next == _keys.begin()) {
        return _keys.front().value;
    }
    return Hermite(*(next - 1), *next, time);
}

} // namespace Platform
