/*
 * Multiplies, compares and measures quaternions inline and leaves the trigonometry to the source
 * file. Neither the constructor nor the product restores unit length, which turning a vector
 * relies on, so rounding can build up over a long chain of products until Normalize is called.
 */
#pragma once
// Rotation as a unit quaternion; Euler angles are degrees, applied z, then x, then y.

#include "platform/core/Vector3.h"

namespace Platform {

struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    // One, not zero, so that a default-made quaternion is the identity rotation.
    float w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Compares the components exactly, so q and -q differ here although Angle puts them 0 degrees
    // apart.
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion Identity() { return {}; }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Quaternion Inverse(Quaternion q);
    static Quaternion Normalize(Quaternion q);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t); // shortest path
    static float Angle(Quaternion a, Quaternion b);               // degrees

    Vector3 EulerAngles() const; // degrees in [0, 360)

    // The right-hand rotation acts first: (a * b) * v equals a * (b * v) for unit quaternions, so
    // swapping the operands changes the result.
    constexpr Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(Vector3 v) const;
};

} // namespace Platform
