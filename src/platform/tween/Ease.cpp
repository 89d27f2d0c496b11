/*
 * Computes easing curves: EaseValue clamps the progress, then picks a formula by ease, directly or
 * through a helper for the family. The helpers keep no state and count on the clamped input. In
 * the family helpers that switch on the ease, the default branch is the InOut form, so they must
 * be given only eases of their own family.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Platform {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

float Power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) {
        r *= t;
    }
    return r;
}

// Polynomial eases of degree n.
float InPower(float t, int n) {
    return Power(t, n);
}
float OutPower(float t, int n) {
    return 1 - Power(1 - t, n);
}
// The factor 2^(n-1) makes the halves meet at 0.5. For n = 2, t = 0.5 gives 2 * 0.25 = 0.5, and t
// = 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOutPower(float t, int n) {
    return t < 0.5f ? Power(2, n - 1) * Power(t, n) : 1 - Power(-2 * t + 2, n) / 2;
}

// Four parabolas of the same steepness that meet at height 1. As N equals D squared, the first
// reaches 1 at t = 1 / D; the next ones dip to 0.75, 0.9375 and 0.984375. The offsets and heights
// depend on N and D, so they can only change together.
float OutBounce(float t) {
    constexpr float N = 7.5625f;
    constexpr float D = 2.75f;
    if (t < 1 / D) {
        return N * t * t;
    }
    if (t < 2 / D) {
        t -= 1.5f / D;
        return N * t * t + 0.75f;
    }
    if (t < 2.5f / D) {
        t -= 2.25f / D;
        return N * t * t + 0.9375f;
    }
    t -= 2.625f / D;
    return N * t * t + 0.984375f;
}

float Elastic(Ease ease, float t) {
    // The formulas are slightly off at the ends, as 2^-10 is not zero, so 0 and 1 are returned
    // exactly.
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0.0f : 1.0f;
    }
    constexpr float C4 = 2 * PI / 3;
    constexpr float C5 = 2 * PI / 4.5f;
    switch (ease) {
    case Ease::InElastic:
        return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75f) * C4);
    case Ease::OutElastic:
        return std::exp2(-10 * t) * std::sin((t * 10 - 0.75f) * C4) + 1;
    default:
        return t < 0.5f ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * C5)) / 2
                        : std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * C5) / 2 + 1;
    }
}

// `s` sets how far the curve leaves the range; 0 leaves a plain cubic. With 1.70158, InBack at t =
// 0.5 is about -0.088 and OutBack, its mirror image, about 1.088.
float Back(Ease ease, float t, float s) {
    switch (ease) {
    case Ease::InBack:
        return (s + 1) * t * t * t - s * t * t;
    case Ease::OutBack: {
        float u = t - 1;
        return 1 + (s + 1) * u * u * u + s * u * u;
    }
    default: {
        float s2 = s * 1.525f;
        if (t < 0.5f) {
            float u = 2 * t;
            return u * u * ((s2 + 1) * u - s2) / 2;
        }
        float u = 2 * t - 2;
        return (u * u * ((s2 + 1) * u + s2) + 2) / 2;
    }
    }
}

float Expo(Ease ease, float t) {
    // Without this InExpo would start at 2^-10, about 0.001, and OutExpo would stop as far short
    // of 1.
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0.0f : 1.0f;
    }
    switch (ease) {
    case Ease::InExpo:
        return std::exp2(10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::exp2(-10 * t);
    default:
        return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    }
}

// Quarter circles, real only for t in 0..1; beyond 1 the root would be of a negative number.
// InCirc at 0.5 gives about 0.134.
float Circ(Ease ease, float t) {
    switch (ease) {
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    default:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    }
}

} // namespace

float EaseValue(Ease ease, float t, float overshoot) {
    // Outside 0..1 only rounding can bring us; the square roots must not see it.
    t = t < 0 ? 0.0f : (t > 1 ? 1.0f : t);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * PI / 2);
    case Ease::OutSine:
        return std::sin(t * PI / 2);
    case Ease::InOutSine:
        return -(std::cos(PI * t) - 1) / 2;
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
    case Ease::OutExpo:
    case Ease::InOutExpo:
        return Expo(ease, t);
    case Ease::InCirc:
    case Ease::OutCirc:
    case Ease::InOutCirc:
        return Circ(ease, t);
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
        return Back(ease, t, overshoot);
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
        return Elastic(ease, t);
    case Ease::InBounce:
        // The In form is the Out form turned about the centre of the curve.
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // Each half runs a full bounce at double speed and half height: t = 0.25 gives (1 -
        // 0.765625) / 2, about 0.117.
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, which then acts as Linear.
    return t;
}

} // namespace Platform
