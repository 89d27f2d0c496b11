/*
 * Checks keyframe curves against exact sample values: cubic interpolation between keys, wrapping
 * outside their range, and editing by key index. Keys given as time and value get tangents worked
 * out from their neighbours, while two further numbers set the tangents by hand. Halfway between
 * two keys the cubic gives the mean of their values plus the time gap times (left slope - right
 * slope) / 8, which explains the midpoints expected below.
 */
#include "platform/tween/AnimationCurve.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(AnimationCurve, TwoAutoKeysMakeAStraightLineHeldAtItsEnds) {
    AnimationCurve pressure = AnimationCurve::Linear(0, 0.5f, 1, 1.5f);
    struct Case {
        float time, value;
    };
    const Case cases[] = {{-1, 0.5f}, {0, 0.5f}, {0.25f, 0.75f}, {0.5f, 1}, {1, 1.5f}, {3, 1.5f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(pressure.Evaluate(c.time), c.value) << c.time;
    }
}

TEST(AnimationCurve, PeaksAreFlatAndNeverOvershot) {
    // The inner keys are turning points, so their tangents are zero. At 0.125 the first piece
    // leaves with slope 2 / 0.25 = 8 and arrives flat: 1 + 0.25 * 8 / 8 = 1.25.
    AnimationCurve wave{{0, 0}, {0.25f, 2}, {0.5f, 0}, {0.75f, 2}, {1, 0}};
    EXPECT_FLOAT_EQ(wave.Evaluate(0.25f), 2);
    EXPECT_FLOAT_EQ(wave.Evaluate(0.5f), 0);
    EXPECT_FLOAT_EQ(wave.Evaluate(0.125f), 1.25f); // leaves the end key towards its neighbour, flat at the peak
    EXPECT_FLOAT_EQ(wave.Evaluate(0.375f), 1);
    EXPECT_FLOAT_EQ(wave.Evaluate(0.875f), wave.Evaluate(0.125f));
    for (float t = 0; t <= 1; t += 1.0f / 64) {
        EXPECT_LE(wave.Evaluate(t), 2.0f) << t;
        EXPECT_GE(wave.Evaluate(t), 0.0f) << t;
    }
}

TEST(AnimationCurve, InnerKeysTakeTheSlopeOfTheirNeighbours) {
    // The middle key takes (3 - 0) / (2 - 0) = 1.5. At 0.5 the curve is then 0.5 + (1 - 1.5) / 8 =
    // 0.4375.
    AnimationCurve rising{{0, 0}, {1, 1}, {2, 3}};
    EXPECT_FLOAT_EQ(rising[1].outTangent, 1.5f);
    EXPECT_FLOAT_EQ(rising.Evaluate(0.5f), 0.4375f);
}

TEST(AnimationCurve, ExplicitTangentsAreKept) {
    AnimationCurve smooth{{0, 0, 0, 0}, {1, 1, 0, 0}};
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 0.15625f);
    smooth.AddKey(2, 0);
    EXPECT_EQ(smooth[1].outTangent, 0);
}

TEST(AnimationCurve, WrapModes) {
    struct Case {
        WrapMode mode;
        float before, after;
    };
    // A quarter past the end, Once holds 1, Loop restarts at 0.25 and PingPong has come back to
    // 0.75.
    const Case cases[] = {{WrapMode::Once, 0, 1}, {WrapMode::Loop, 0.75f, 0.25f}, {WrapMode::PingPong, 0.25f, 0.75f}};
    for (const Case& c : cases) {
        AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
        line.SetPreWrapMode(c.mode);
        line.SetPostWrapMode(c.mode);
        EXPECT_FLOAT_EQ(line.Evaluate(-0.25f), c.before) << static_cast<int>(c.mode);
        EXPECT_FLOAT_EQ(line.Evaluate(1.25f), c.after) << static_cast<int>(c.mode);
    }
}

TEST(AnimationCurve, CopiesAreIndependent) {
    AnimationCurve curve{{0, 0}, {0.25f, 2}, {1, 0}};
    AnimationCurve copy = curve;
    EXPECT_EQ(copy, curve);
    copy.SetKeyValue(1, 5);
    EXPECT_EQ(curve[1].value, 2);
    EXPECT_EQ(copy[1].value, 5);
    EXPECT_NE(copy, curve);
    EXPECT_GT(copy.Evaluate(0.25f), curve.Evaluate(0.25f));
}

TEST(AnimationCurve, KeysStaySortedAndUniqueInTime) {
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(0.5f), 0);
    EXPECT_EQ(curve.AddKey(1, 1), 0);
    // The returned index is the sorted place, so a key at 0 goes in front of the one at 1.
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 7), -1);
    // Moving the key from time 0 to 2 carries it past the key at 1, hence the new index 1.
    EXPECT_EQ(curve.MoveKey(0, {2, 4}), 1);
    EXPECT_EQ(curve.MoveKey(0, {2, 9}), -1); // a key is there already
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve[0].value, 1);
    EXPECT_EQ(curve[1].value, 4);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.Evaluate(0), 4); // one key: a constant
}
