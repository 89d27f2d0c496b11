/*
 * Checks the values a tween produces over time: eases, value types, delays, loops, speed, pausing
 * and restarting. Most tests put a tween on a local variable, step it with Advance or a single
 * Tweens::Update and compare the variable with a number worked out by hand; a few go through
 * Engine::StepFrames to cover the frame loop and the time scale. Advance uses steps of 0.125 s,
 * which floats add without rounding, so a tween stands at exactly the stated time. The tweens
 * write to locals through references, so they must not be updated after those locals are gone.
 */
#include "TweenTesting.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/tween/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform;
using namespace TweenTesting;

TEST(Tween, FloatRunsWithTheDefaultEaseAndEndsExactly) {
    float value = 0;
    Tween tween = TweenOf(value, 10, 1);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 7.5f); // OutQuad at one half
    EXPECT_TRUE(tween.IsPlaying());
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FALSE(tween.IsActive()); // killed on completion
}

TEST(Tween, EveryValueTypeInterpolates) {
    Vector2 v2{};
    Vector3 v3{1, 1, 1};
    Color color = Color::Black();
    Tween::To<Vector2>([&] { return v2; }, [&](Vector2 v) { v2 = v; }, {4, -2}, 1).SetEase(Ease::Linear);
    Tween::To<Vector3>([&] { return v3; }, [&](Vector3 v) { v3 = v; }, {3, 1, -1}, 1).SetEase(Ease::Linear);
    // Alpha is blended like the other channels: black starts opaque, so going to 0 leaves 0.5
    // halfway.
    Tween::To<Color>([&] { return color; }, [&](Color c) { color = c; }, Color(1, 0.5f, 0, 0), 1).SetEase(Ease::Linear);
    Advance(0.5f);
    EXPECT_EQ(v2, Vector2(2, -1));
    EXPECT_EQ(v3, Vector3(2, 1, 0));
    EXPECT_EQ(color, Color(0.5f, 0.25f, 0, 0.5f));
}

TEST(Tween, RotationTurnsTheShortestWay) {
    struct Case {
        float fromZ, toZ, halfwayZ;
    };
    // From 350 to 10 is a turn of 20 degrees through 0, not 340 back. From 0 to 270 turns 90
    // degrees the other way, so halfway is -45, which is 315.
    const Case cases[] = {{0, 90, 45}, {350, 10, 0}, {10, 350, 0}, {0, 270, 315}};
    for (const Case& c : cases) {
        Quaternion rotation = Quaternion::Euler(0, 0, c.fromZ);
        Tween::To<Quaternion>([&] { return rotation; }, [&](Quaternion q) { rotation = q; },
                              Quaternion::Euler(0, 0, c.toZ), 1)
            .SetEase(Ease::Linear);
        Advance(0.5f);
        // Compares the angle between the rotations, since one rotation can be written as different
        // Euler angles or with all quaternion signs flipped.
        EXPECT_NEAR(Quaternion::Angle(rotation, Quaternion::Euler(0, 0, c.halfwayZ)), 0, 0.01f)
            << c.fromZ << " to " << c.toZ;
        // Playing to the end also kills the tween, whose closures refer to this round's
        // `rotation`.
        Advance(0.5f);
        EXPECT_NEAR(Quaternion::Angle(rotation, Quaternion::Euler(0, 0, c.toZ)), 0, 0.01f);
    }
}

TEST(Tween, RotationOvershootsWithBack) {
    Quaternion rotation{};
    Tween::To<Quaternion>([&] { return rotation; }, [&](Quaternion q) { rotation = q; }, Quaternion::Euler(0, 0, 90), 1)
        .SetEase(Ease::OutBack);
    // OutBack passes its end before settling on it. The blend must therefore accept factors above
    // 1; a clamped one would stop at 90.
    Advance(0.625f);
    EXPECT_GT(rotation.EulerAngles().z, 90.5f);
}

TEST(Tween, DelayHoldsTheValueAndTheStart) {
    float value = 1;
    int starts = 0;
    Tween tween = TweenOf(value, 2, 1).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { ++starts; });
    Advance(0.375f);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(tween.Elapsed(), 0);
    value = 3; // the start value is read when the delay is over
    // The total is now 1 s, of which 0.5 s lies after the delay: halfway from 3 to 2 is 2.5. A
    // start value read at creation would have given 1.5. Elapsed leaves the delay out.
    Advance(0.625f);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.5f);
}

TEST(Tween, RelativeAndFromValues) {
    float by = 5;
    float from = 100;
    // A relative end is added to the start value, so this one runs from 5 to 5 + 3 = 8.
    TweenOf(by, 3, 1).SetRelative().SetEase(Ease::Linear);
    // From replaces the current 100 as the start. Half a second after the delay the value is 2 +
    // (10 - 2) * 0.5 = 6.
    TweenOf(from, 10, 1).From(2).SetDelay(1).SetEase(Ease::Linear);
    EXPECT_EQ(from, 2); // jumps at once, before the delay
    Advance(1);
    EXPECT_FLOAT_EQ(by, 8);
    EXPECT_EQ(from, 2);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(from, 6);
}

TEST(Tween, SpeedBasedDurationComesFromTheDistance) {
    float value = 0;
    // With SetSpeedBased the last argument is units per second: a distance of 10 at 5 per second
    // takes 2 s.
    Tween tween = TweenOf(value, 10, 5).SetSpeedBased().SetEase(Ease::Linear);
    Advance(1);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_FLOAT_EQ(tween.Duration(), 2);
    Advance(1);
    EXPECT_FALSE(tween.IsActive());
}

TEST(Tween, ScaledAndUnscaledTimeInTheFrameLoop) {
    float scaled = 0;
    float unscaled = 0;
    TweenOf(scaled, 1, 1).SetEase(Ease::Linear);
    TweenOf(unscaled, 1, 1).SetEase(Ease::Linear).SetUnscaledTime();
    Time::SetTimeScale(0.5f);
    Engine::StepFrames(30); // half a second of real time
    // The scaled tween sees half of the 0.5 s. A tolerance is needed because frame steps, unlike
    // those of Advance, do not add up exactly.
    EXPECT_NEAR(scaled, 0.25f, 1e-4f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
}

TEST(Tween, LoopTypes) {
    struct Case {
        LoopType type;
        float at05, at15, at20;
    };
    // At 1.5 s Restart is on its second way out and Yoyo on its way back, both at 5, so only the
    // final value tells them apart. Incremental starts its second loop at 10, which gives 15 and
    // then 20.
    const Case cases[] = {
        {LoopType::Restart, 5, 5, 10},
        {LoopType::Yoyo, 5, 5, 0},
        {LoopType::Incremental, 5, 15, 20},
    };
    for (const Case& c : cases) {
        float value = 0;
        int steps = 0;
        int completes = 0;
        TweenOf(value, 10, 1)
            .SetEase(Ease::Linear)
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        Advance(0.5f);
        EXPECT_FLOAT_EQ(value, c.at05) << static_cast<int>(c.type);
        Advance(1);
        EXPECT_FLOAT_EQ(value, c.at15) << static_cast<int>(c.type);
        Advance(0.5f);
        EXPECT_FLOAT_EQ(value, c.at20) << static_cast<int>(c.type);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completes, 1);
    }
}

TEST(Tween, YoyoRunsTheEaseBackwards) {
    float value = 0;
    TweenOf(value, 1, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Advance(1.25f);
    // Easing the way back afresh would give 1 - 0.25 * 0.25 = 0.9375 instead.
    EXPECT_FLOAT_EQ(value, 0.5625f); // the way back mirrors the way out: InQuad at 0.75
}

TEST(Tween, OneLongUpdatePassesEveryLoop) {
    float value = 0;
    int steps = 0;
    Tween tween = TweenOf(value, 1, 0.5f).SetLoops(3, LoopType::Incremental).OnStepComplete([&] { ++steps; });
    // The three loops take 1.5 s; the rest of the 10 s is dropped. Each loop end still runs its
    // callback, and the increments add up to 3.
    Tweens::Update(10, 10);
    EXPECT_EQ(steps, 3);
    EXPECT_FLOAT_EQ(value, 3);
    EXPECT_FALSE(tween.IsActive());
}

TEST(Tween, EndlessLoopsRunUntilCompleted) {
    float value = 0;
    int steps = 0;
    bool completed = false;
    Tween tween =
        TweenOf(value, 1, 1).SetEase(Ease::Linear).SetLoops(-1).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            completed = true;
        });
    // 100 whole loops have ended and the next is half done. Completing it adds step 101 and writes
    // the end of that loop.
    Advance(100.5f);
    EXPECT_EQ(steps, 100);
    EXPECT_TRUE(tween.IsPlaying());
    // The total over all loops has no finite value here, so -1 stands for endless.
    EXPECT_EQ(tween.Duration(true), -1);
    tween.Complete(); // ends with the loop under way
    EXPECT_TRUE(completed);
    EXPECT_EQ(steps, 101);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST(Tween, PausePlayAndRestart) {
    float value = 0;
    int starts = 0;
    // Without this the tween would be killed at its end, and the Restart below would act on a dead
    // handle.
    Tween tween = TweenOf(value, 1, 1).SetEase(Ease::Linear).SetAutoKill(false).OnStart([&] { ++starts; });
    Advance(0.5f);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    // Time that passes during a pause is not caught up after Play.
    Advance(1);
    EXPECT_FLOAT_EQ(value, 0.5f);
    tween.Play();
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_TRUE(tween.IsActive()); // auto-kill is off: completed but kept
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());

    tween.Restart();
    EXPECT_EQ(value, 0); // back at the captured start at once
    // Restart plays from the beginning, so OnStart runs a second time.
    Advance(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(starts, 2);
}

TEST(Tween, CustomEasesFromAFunctionAndACurve) {
    float stepped = 0;
    float curved = 0;
    // At exactly 0.5 the test `t < 0.5f` is false, so the function already returns 1 and the value
    // is 10. The curve has a key of 0.2 at that time, which gives 2.
    TweenOf(stepped, 10, 1).SetEase([](float t) { return t < 0.5f ? 0.0f : 1.0f; });
    AnimationCurve curve{{0, 0}, {0.5f, 0.2f}, {1, 1}};
    TweenOf(curved, 10, 1).SetEase(curve);
    Advance(0.5f);
    EXPECT_EQ(stepped, 10);
    EXPECT_FLOAT_EQ(curved, 2);
}

TEST(Tween, ZeroDurationCompletesOnTheFirstUpdate) {
    float value = 0;
    bool completed = false;
    TweenOf(value, 4, 0).OnComplete([&] { completed = true; });
    // Making the tween writes nothing, even with no duration; the end value arrives with the first
    // update, however short.
    EXPECT_EQ(value, 0);
    Tweens::Update(0.01f, 0.01f);
    EXPECT_EQ(value, 4);
    EXPECT_TRUE(completed);
}

TEST(Tween, TheFrameLoopAdvancesTweens) {
    float value = 0;
    TweenOf(value, 1, 1).SetEase(Ease::Linear);
    Engine::StepFrames(30);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    // The last frame must land on 1 exactly despite rounded frame steps, because the end value is
    // written as given.
    Engine::StepFrames(30);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}
