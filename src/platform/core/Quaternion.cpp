/*
 * Builds, inverts, blends and applies rotations, working in radians inside and in degrees at the
 * interface. Euler and EulerAngles are a pair: both rest on the product qy * qx * qz, so a change
 * of order in one must be made in the other.
 */
#include "platform/core/Quaternion.h"

#include <algorithm>
#include <numbers>

namespace Platform {
namespace {
constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;
constexpr float RAD_TO_DEG = 180.0f / std::numbers::pi_v<float>;

// fmod keeps the sign, so -90 becomes 270. A tiny negative angle can round to exactly 360 after
// the addition, so values from 359.9999 up snap to 0.
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) {
        r += 360.0f;
    }
    return r >= 359.9999f ? 0.0f : r;
}
} // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    float half = degrees * DEG_TO_RAD * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // Applied z first, then x, then y: q = qy * qx * qz.
    return AngleAxis(yDegrees, {0, 1, 0}) * AngleAxis(xDegrees, {1, 0, 0}) * AngleAxis(zDegrees, {0, 0, 1});
}

// Dividing by the squared length also inverts a quaternion that is not of unit length: (0, 0, 0,
// 2) has n = 4 and gives w = 0.5.
Quaternion Quaternion::Inverse(Quaternion q) {
    float n = Dot(q, q);
    if (n <= 0) {
        return Identity();
    }
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float n = std::sqrt(Dot(q, q));
    if (n < 1e-8f) {
        return Identity();
    }
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float dot = Dot(a, b);
    // q and -q are the same rotation; flipping one side makes the blend take the shorter arc.
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // Nearly equal rotations make the sine below almost zero, so a straight blend, normalized
    // again, avoids dividing by it.
    if (dot > 0.9995f) {
        return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    float angle = std::acos(dot);
    float s = std::sin(angle);
    float wa = std::sin((1 - t) * angle) / s;
    float wb = std::sin(t * angle) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value puts q and -q at angle 0, and the cap at 1 keeps a rounding excess from
    // making acos return NaN.
    float dot = std::min(std::abs(Dot(Normalize(a), Normalize(b))), 1.0f);
    return 2.0f * std::acos(dot) * RAD_TO_DEG;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of q = qy * qx * qz.
    float sinX = 2.0f * (w * x - y * z);
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey = 0;
    float ez = 0;
    if (std::abs(sinX) < 0.99999f) {
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // With x at about 90 or -90 degrees, y and z turn about the same axis and cannot be told
        // apart, so z stays 0 and y carries the whole turn.
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    }
    return {Wrap360(ex * RAD_TO_DEG), Wrap360(ey * RAD_TO_DEG), Wrap360(ez * RAD_TO_DEG)};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

} // namespace Platform
