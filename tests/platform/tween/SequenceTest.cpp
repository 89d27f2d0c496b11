/*
 * Builds timelines out of tweens, intervals, callbacks and other sequences, advances them by fixed
 * amounts of time, and checks the animated values and the order of the callbacks. A sequence
 * drives what it holds: looping, completing or killing it carries through to its items, and an
 * item's own controls give way to it. Items can be added only before the sequence starts, and only
 * if they have not started and belong to no other sequence. Times and steps are mostly quarters
 * and halves, which floats hold exactly, so many values are compared for equality.
 */
#include "TweenTesting.h"

#include "platform/core/Log.h"
#include "platform/tween/Sequence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

using namespace Platform;
using namespace TweenTesting;
using testing::ElementsAre;

namespace {

// Linear easing makes the value follow time directly, so halfway through a move from 0 to 1 it is
// 0.5. The tween writes to the caller's variable, which must outlive it.
Tween Linear(float& value, float end, float duration) {
    return TweenOf(value, end, duration).SetEase(Ease::Linear);
}

} // namespace

TEST(Sequence, PlacesItemsOnItsTimeline) {
    float a = 0, b = 0, c = 0, d = 0;
    std::vector<std::string> seen;
    Sequence sequence = Sequence::Create();
    // Makes a callback that records its name with the sequence's time at the moment it fires. The
    // sequence is captured by reference because its time has to be read then, not when the
    // callback is made.
    auto note = [&](const char* name) {
        return [&seen, &sequence, name] {
            std::ostringstream line;
            line << name << "@" << sequence.Elapsed();
            seen.push_back(line.str());
        };
    };
    // Join starts an item together with the one appended last; Insert takes an absolute time. So a
    // runs from 0 to 1, b from 1 to 2, c from 1 to 1.5 and d from 0.25 to 0.75. The interval ends
    // at 2.5, where the callback sits.
    sequence.Append(Linear(a, 1, 1).OnStart(note("a")))
        .Append(Linear(b, 1, 1).OnStart(note("b")))
        .Join(Linear(c, 1, 0.5f).OnStart(note("c")))
        .Insert(0.25f, Linear(d, 1, 0.5f).OnStart(note("d")))
        .AppendInterval(0.5f)
        .AppendCallback(note("callback"));
    sequence.OnComplete(note("done"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);

    Advance(1.5f, 0.25f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0.5f);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(d, 1);
    Advance(1.5f, 0.25f);
    // Starts are noticed at updates: a is due at 0 but is reported by the first update, at 0.25,
    // along with d. The callback on the very end still fires before the completion.
    EXPECT_THAT(seen, ElementsAre("a@0.25", "d@0.25", "b@1", "c@1", "callback@2.5", "done@2.5"));
    EXPECT_FALSE(sequence.IsActive());
}

// A wave over three dots: each grows while the one before shrinks, then a pause, looping forever.
TEST(Sequence, JoinedWaveLoopsFromTheStart) {
    float dots[3] = {1, 1, 1};
    Sequence wave = Sequence::Create();
    for (float& dot : dots) {
        // Each Join lands on the shrink appended just before it. The dots therefore grow from 0,
        // 0.5 and 1, each for half a second, and the last shrink ends at 2. Shrinking begins from
        // the grown size because a tween takes its start value when it starts, not when it is
        // created.
        wave.Join(Linear(dot, 2, 0.5f)).Append(Linear(dot, 1, 0.5f));
    }
    wave.AppendInterval(1).SetLoops(-1);
    EXPECT_FLOAT_EQ(wave.Duration(), 3);

    struct Expect {
        float time;
        float dot1, dot2, dot3;
    };
    // With a period of 3 seconds, 3.25 shows the same picture as 0.25, and 6.75, in the third
    // pass, the same as 0.75.
    const Expect timeline[] = {
        {0.25f, 1.5f, 1, 1}, {0.75f, 1.5f, 1.5f, 1}, {1.25f, 1, 1.5f, 1.5f},
        {2.5f, 1, 1, 1},     {3.25f, 1.5f, 1, 1},    {6.75f, 1.5f, 1.5f, 1},
    };
    // The table holds absolute times, while Advance takes the time to add.
    float now = 0;
    for (const Expect& e : timeline) {
        Advance(e.time - now, 0.25f);
        now = e.time;
        EXPECT_FLOAT_EQ(dots[0], e.dot1) << "at " << e.time;
        EXPECT_FLOAT_EQ(dots[1], e.dot2) << "at " << e.time;
        EXPECT_FLOAT_EQ(dots[2], e.dot3) << "at " << e.time;
    }
    EXPECT_EQ(wave.CompletedLoops(), 2);
}

TEST(Sequence, YoyoPlaysTheTimelineBack) {
    float a = 0, b = 0;
    Sequence sequence = Sequence::Create();
    sequence.Append(Linear(a, 1, 1)).Append(Linear(b, 1, 1)).SetLoops(2, LoopType::Yoyo);
    Advance(1.5f, 0.25f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0.5f);
    // 2.5 seconds in, the second pass has run for 0.5, which puts the timeline back at 2 - 0.5 =
    // 1.5.
    Advance(1, 0.25f); // half a second back from the end
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0.5f);
    Advance(1, 0.25f);
    EXPECT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0);
    Advance(0.5f, 0.25f);
    EXPECT_EQ(a, 0);
    EXPECT_FALSE(sequence.IsActive());
}

TEST(Sequence, NestedSequenceReplaysWithItsParent) {
    float x = 0, y = 0, z = 0;
    Sequence inner = Sequence::Create();
    inner.Append(Linear(x, 1, 0.5f)).Append(Linear(y, 1, 0.5f));
    Sequence outer = Sequence::Create();
    // The inner sequence occupies 1 to 2 on the outer timeline, so outer time 1.25 is inner time
    // 0.25, halfway through x.
    outer.Append(Linear(z, 1, 1)).Append(inner).SetLoops(2);
    EXPECT_FLOAT_EQ(outer.Duration(), 2);

    Advance(1.25f, 0.25f);
    EXPECT_EQ(x, 0.5f);
    EXPECT_EQ(y, 0);
    Advance(0.5f, 0.25f);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 0.5f);
    Advance(0.5f, 0.25f); // 0.25 into the second loop: everything went back to its start
    EXPECT_EQ(z, 0.25f);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    Advance(1.75f, 0.25f);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(z, 1);
    EXPECT_FALSE(outer.IsActive());
}

TEST(Sequence, OneLongUpdatePassesEveryLoopAndCallback) {
    float a = 0;
    int calls = 0;
    int steps = 0;
    Sequence sequence = Sequence::Create();
    sequence.Append(Linear(a, 1, 1)).AppendCallback([&] { ++calls; }).SetLoops(3).OnStepComplete([&] { ++steps; });
    // A single update far longer than the three one-second passes. The callback at the end of each
    // pass must not be lost when the update runs over it.
    Tweens::Update(100, 100);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(a, 1);
    EXPECT_FALSE(sequence.IsActive());
}

TEST(Sequence, CompleteRunsEveryItemToItsEnd) {
    float a = 0, b = 0;
    Journal journal;
    Tween second = Linear(b, 1, 1);
    journal.Watch(second);
    Sequence sequence = Sequence::Create();
    sequence.Append(Linear(a, 1, 1)).Append(second).OnComplete(journal.Note("sequence complete"));
    // The second tween is due at 1 and has not started yet, so Complete has to start it as well as
    // finish it.
    Advance(0.5f);
    sequence.Complete();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // The item's kill comes last: a finished item stays alive until its sequence has completed.
    EXPECT_THAT(journal.entries, ElementsAre("start", "update", "step", "complete", "sequence complete", "kill"));
}

TEST(Sequence, KillingANestedTweenTakesItOffTheTimeline) {
    float a = 0, b = 0;
    Journal journal;
    Tween second = Linear(b, 1, 1);
    Sequence sequence = Sequence::Create();
    sequence.Append(Linear(a, 1, 1)).Append(second).OnKill(journal.Note("sequence kill"));
    second.OnKill(journal.Note("second kill"));
    Advance(0.5f);
    second.Kill();
    Advance(1);
    // At 1.5 the tween would have brought b to 0.5 had it still been there.
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(sequence.IsPlaying()); // the timeline keeps its length
    Advance(0.5f);
    // The killed tween reports once; the end of the sequence does not kill it again.
    EXPECT_THAT(journal.entries, ElementsAre("second kill", "sequence kill"));
}

TEST(Sequence, KillingTheSequenceKillsWhatItHolds) {
    float a = 0;
    Journal journal;
    Tween first = Linear(a, 1, 1);
    first.OnKill(journal.Note("first kill"));
    Sequence sequence = Sequence::Create();
    sequence.Append(first).OnKill(journal.Note("sequence kill"));
    Advance(0.25f);
    sequence.Kill();
    EXPECT_FALSE(first.IsActive());
    EXPECT_THAT(journal.entries, ElementsAre("first kill", "sequence kill"));
    Advance(1);
    EXPECT_EQ(a, 0.25f);
}

TEST(Sequence, ReleasedTargetDropsOnlyItsTween) {
    auto probe = std::make_unique<Probe>();
    float other = 0;
    bool completed = false;
    Sequence sequence = Sequence::Create();
    sequence.Append(probe->Move(1, 1)).Join(Linear(other, 1, 1)).OnComplete([&] { completed = true; });
    Advance(0.25f);
    // The tween's target dies in the middle of the move. Updates after this must not write to it,
    // while the other item plays on to its end.
    probe.reset();
    Advance(1);
    EXPECT_EQ(other, 1);
    EXPECT_TRUE(completed);
}

TEST(Sequence, TargetOfTheWholeSequence) {
    Probe owner;
    float a = 0;
    Sequence sequence = Sequence::Create();
    sequence.Append(Linear(a, 1, 1)).SetTarget(owner);
    // The sequence counts as one; the tween inside it is not counted.
    EXPECT_EQ(Tweens::Kill(owner), 1);
    EXPECT_FALSE(sequence.IsActive());
}

TEST(Sequence, RefusesItemsThatCannotJoin) {
    LogCapture log;
    float a = 0, b = 0, c = 0;
    Tween running = Linear(a, 1, 1);
    Tween shared = Linear(b, 1, 1);
    Sequence first = Sequence::Create();
    first.Append(shared);
    // Starts both the free tween and the first sequence, which is what makes the later calls
    // invalid.
    Advance(0.25f);
    Sequence second = Sequence::Create();
    second.Append(running).Append(shared); // one has started, the other belongs to `first`
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(second.Duration(), 0);
    first.Append(Linear(c, 1, 1)); // `first` has started
    EXPECT_EQ(first.Duration(), 1);
    // One message for each refused item: two for the second sequence and one for the first.
    EXPECT_EQ(log.Count("Tween:"), 3);
    EXPECT_EQ(c, 0);
}

TEST(Sequence, ControlsOfANestedTweenAreIgnored) {
    LogCapture log;
    float a = 0;
    Tween inside = Linear(a, 1, 1);
    Sequence sequence = Sequence::Create();
    sequence.Append(inside);
    inside.Pause();
    Advance(0.5f);
    EXPECT_EQ(a, 0.5f);
    EXPECT_TRUE(log.Contains("inside a sequence"));
    sequence.Pause();
    // Pausing works from the outside in: the item reports the state of its sequence.
    EXPECT_FALSE(inside.IsPlaying());
}
