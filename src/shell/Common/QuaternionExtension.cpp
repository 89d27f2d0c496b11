/*
 * Blends two rotations by weighting their four components with sines of the angle between them;
 * Slerp builds on the two component-wise helpers below.
 */
#include "shell/Common/QuaternionExtension.h"

#include <algorithm>
#include <cmath>

namespace Coloring1::Common::Extensions {

using Platform::Quaternion;

Quaternion QuaternionExtension::Slerp(Quaternion p, Quaternion q, float t, bool shortCut) {
    float dot = Quaternion::Dot(p, q);
    // Rounding can put the dot product of unit rotations just past ±1, where arccos has no value.
    float angle = std::acos(std::clamp(dot, -1.0f, 1.0f));
    // Nearly equal rotations give a sine close to zero, which the weights below would divide by.
    if (std::abs(angle) < 0.000001f) {
        return p;
    }
    float s = std::sin(angle);
    float wp = std::sin((1 - t) * angle) / s;
    float wq = std::sin(t * angle) / s;
    // Negating p reverses the side q is approached from. The weights still belong to the wide
    // angle, so the sum is not of unit length: dot -0.5 and t 0.5 make both weights 1, and q - p
    // has length about 1.73.
    if (shortCut && dot < 0) {
        return Quaternion::Normalize(Add(ScalarMultiply(q, wq), ScalarMultiply(p, -wp)));
    }
    return Add(ScalarMultiply(p, wp), ScalarMultiply(q, wq));
}

Quaternion QuaternionExtension::ScalarMultiply(Quaternion q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}

Quaternion QuaternionExtension::Add(Quaternion p, Quaternion q) {
    return {p.x + q.x, p.y + q.y, p.z + q.z, p.w + q.w};
}

} // namespace Coloring1::Common::Extensions
