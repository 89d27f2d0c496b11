/*
 * Supplies the same three operations, distance, interpolation and offset, for every tweened type,
 * so that callers can treat the types alike through overloading. Numbers, vectors and colors are
 * blended and offset by addition; rotations are multiplied instead, and the products are
 * normalized to undo rounding in their length. The functions share no state.
 */
#include "platform/tween/TweenValues.h"

#include <algorithm>
#include <cmath>

namespace Platform::TweenCore {
namespace {

// `q` raised to the power `s`: the same axis, `s` times the angle.
Quaternion Power(Quaternion q, float s) {
    // The clamp keeps a w that rounding pushed just past 1 from turning acos into NaN.
    float half = std::acos(std::clamp(q.w, -1.0f, 1.0f));
    float sinHalf = std::sin(half);
    // Without a turn there is no axis to read, and the division below would be by zero.
    if (std::abs(sinHalf) < 1e-6f) {
        return Quaternion::Identity();
    }
    float scaled = half * s;
    // x, y and z hold the axis times sinHalf, and k swaps in the new sine: a 90 degree turn at s =
    // 0.5 goes from half angle 45 to 22.5.
    float k = std::sin(scaled) / sinHalf;
    return {q.x * k, q.y * k, q.z * k, std::cos(scaled)};
}

} // namespace

float Distance(float a, float b) {
    return std::abs(b - a);
}
float Distance(Vector2 a, Vector2 b) {
    return Vector2::Distance(a, b);
}
float Distance(Vector3 a, Vector3 b) {
    return Vector3::Distance(a, b);
}
float Distance(Color a, Color b) {
    Color d = b - a;
    return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
}
float Distance(Quaternion a, Quaternion b) {
    return Quaternion::Angle(a, b);
}

float Interpolate(float start, float end, float amount) {
    return start + (end - start) * amount;
}
Vector2 Interpolate(Vector2 start, Vector2 end, float amount) {
    return start + (end - start) * amount;
}
Vector3 Interpolate(Vector3 start, Vector3 end, float amount) {
    return start + (end - start) * amount;
}
Color Interpolate(Color start, Color end, float amount) {
    return start + (end - start) * amount;
}

Quaternion Interpolate(Quaternion start, Quaternion end, float amount) {
    // The turn from start to end as seen from start, so start * delta gives end at amount 1.
    Quaternion delta = Quaternion::Normalize(Quaternion::Inverse(start) * end);
    if (delta.w < 0) {
        delta = {-delta.x, -delta.y, -delta.z, -delta.w}; // the same rotation, the short way round
    }
    return Quaternion::Normalize(start * Power(delta, amount));
}

float Offset(float start, float change) {
    return start + change;
}
Vector2 Offset(Vector2 start, Vector2 change) {
    return start + change;
}
Vector3 Offset(Vector3 start, Vector3 change) {
    return start + change;
}
Color Offset(Color start, Color change) {
    return start + change;
}
Quaternion Offset(Quaternion start, Quaternion change) {
    return Quaternion::Normalize(start * change);
}

} // namespace Platform::TweenCore
