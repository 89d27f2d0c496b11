#pragma once
// AnimationCurve: a value over time through keys, joined by cubic Hermite segments.
//
// A key added with time and value only has auto-smoothed tangents: an inner key takes the slope between its
// neighbours (flat when it is a peak or a dip, so the curve never overshoots it), an end key the slope towards
// its neighbour (two keys make a straight line). Keys built with explicit tangents keep them.
// Outside the first and last key the wrap modes decide: Once holds the end value (the default), Loop
// repeats the keyed span, PingPong runs it back and forth.

#include <initializer_list>
#include <vector>

namespace Platform {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    bool autoTangents = true;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_), autoTangents(false) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

enum class WrapMode { Once, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;

    int Length() const { return static_cast<int>(_keys.size()); }
    const std::vector<Keyframe>& Keys() const { return _keys; }
    const Keyframe& operator[](int index) const { return _keys[static_cast<std::size_t>(index)]; }

    // Returns the key's index, or -1 when a key already sits at that time.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
    // Replaces key `index` (which may change its time); returns its new index, or -1 when another key sits
    // at the new time or the index is out of range.
    int MoveKey(int index, Keyframe key);
    void SetKeyValue(int index, float value);
    void RemoveKey(int index);

    WrapMode PreWrapMode() const { return _preWrap; }
    WrapMode PostWrapMode() const { return _postWrap; }
    void SetPreWrapMode(WrapMode mode) { _preWrap = mode; }
    void SetPostWrapMode(WrapMode mode) { _postWrap = mode; }

    bool operator==(const AnimationCurve&) const = default;

private:
    void SmoothTangents();
    float WrapTime(float time) const;

    std::vector<Keyframe> _keys;
    WrapMode _preWrap = WrapMode::Once;
    WrapMode _postWrap = WrapMode::Once;
};

} // namespace Platform
