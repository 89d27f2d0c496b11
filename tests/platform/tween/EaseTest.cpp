/*
 * Compares each easing curve in a table with reference values at three points, then checks that
 * the same curves start at 0 and end at 1. The table drives both tests, so a new ease needs a row
 * there to be covered by either. The optional third argument of EaseValue, the overshoot of the
 * Back eases, is tested separately.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <array>

using namespace Platform;

namespace {

// One row of the table. The order of the values must match the points array in the first test:
// InQuad holds 0.04, 0.25 and 0.49, the squares of 0.2, 0.5 and 0.7.
struct EaseCase {
    Ease ease;
    std::array<float, 3> at; // values at 0.2, 0.5 and 0.7
};

// Reference values from the classic easing equations, computed in double precision.
const EaseCase CASES[] = {
    {Ease::Linear, {0.200000f, 0.500000f, 0.700000f}},      {Ease::InSine, {0.048943f, 0.292893f, 0.546010f}},
    {Ease::OutSine, {0.309017f, 0.707107f, 0.891007f}},     {Ease::InOutSine, {0.095492f, 0.500000f, 0.793893f}},
    {Ease::InQuad, {0.040000f, 0.250000f, 0.490000f}},      {Ease::OutQuad, {0.360000f, 0.750000f, 0.910000f}},
    {Ease::InOutQuad, {0.080000f, 0.500000f, 0.820000f}},   {Ease::InCubic, {0.008000f, 0.125000f, 0.343000f}},
    {Ease::OutCubic, {0.488000f, 0.875000f, 0.973000f}},    {Ease::InOutCubic, {0.032000f, 0.500000f, 0.892000f}},
    {Ease::InQuart, {0.001600f, 0.062500f, 0.240100f}},     {Ease::OutQuart, {0.590400f, 0.937500f, 0.991900f}},
    {Ease::InOutQuart, {0.012800f, 0.500000f, 0.935200f}},  {Ease::InQuint, {0.000320f, 0.031250f, 0.168070f}},
    {Ease::OutQuint, {0.672320f, 0.968750f, 0.997570f}},    {Ease::InOutQuint, {0.005120f, 0.500000f, 0.961120f}},
    {Ease::InExpo, {0.003906f, 0.031250f, 0.125000f}},      {Ease::OutExpo, {0.750000f, 0.968750f, 0.992188f}},
    {Ease::InOutExpo, {0.007812f, 0.500000f, 0.968750f}},   {Ease::InCirc, {0.020204f, 0.133975f, 0.285857f}},
    {Ease::OutCirc, {0.600000f, 0.866025f, 0.953939f}},     {Ease::InOutCirc, {0.041742f, 0.500000f, 0.900000f}},
    {Ease::InBack, {-0.046451f, -0.087698f, 0.092868f}},    {Ease::OutBack, {0.705802f, 1.087697f, 1.080200f}},
    {Ease::InOutBack, {-0.092556f, 0.500000f, 1.078833f}},  {Ease::InElastic, {-0.001953f, -0.015625f, 0.125000f}},
    {Ease::OutElastic, {1.125000f, 1.015625f, 1.003906f}},  {Ease::InOutElastic, {-0.003906f, 0.500000f, 0.976061f}},
    {Ease::InBounce, {0.060000f, 0.234375f, 0.319375f}},    {Ease::OutBounce, {0.302500f, 0.765625f, 0.930625f}},
    {Ease::InOutBounce, {0.113750f, 0.500000f, 0.955000f}},
};

} // namespace

TEST(Ease, ValuesFollowTheClassicEquations) {
    const float points[] = {0.2f, 0.5f, 0.7f};
    for (const EaseCase& c : CASES) {
        for (int i = 0; i < 3; ++i) {
            // The references are rounded to six decimals and the function returns a float, so
            // exact equality would be too strict.
            EXPECT_NEAR(EaseValue(c.ease, points[i]), c.at[i], 2e-5f)
                << "ease " << static_cast<int>(c.ease) << " at " << points[i];
        }
    }
}

TEST(Ease, EveryEaseRunsFromZeroToOne) {
    for (const EaseCase& c : CASES) {
        // The plain exponential formula misses its ends: 2^(10 * (0 - 1)) is about 0.00098, far
        // outside this tolerance, so the ends have to come out exact.
        EXPECT_NEAR(EaseValue(c.ease, 0), 0, 1e-6f) << static_cast<int>(c.ease);
        EXPECT_NEAR(EaseValue(c.ease, 1), 1, 1e-6f) << static_cast<int>(c.ease);
    }
}

TEST(Ease, BackOvershootIsAParameter) {
    // InBack is t * t * ((s + 1) * t - s), which at 0.5 is 0.125 * (1 - s). An s of 0 leaves
    // 0.125, the plain cube; the table's -0.0877 comes from the default s.
    EXPECT_NEAR(EaseValue(Ease::InBack, 0.5f, 0), 0.125f, 1e-6f); // without overshoot: a cubic
    // By the same equation OutBack at 0.5 is 1 + 0.125 * (s - 1): 1.25 for an s of 3, against
    // about 1.088 by default.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.5f, 3), EaseValue(Ease::OutBack, 0.5f));
}
