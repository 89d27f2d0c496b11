// Kill, complete, handles, callback order and targets that go away.

#include "TweenTesting.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace Platform;
using namespace TweenTesting;
using testing::ElementsAre;

// With two loops of 0.5 s the first update yields "start", "update", "step" and one more "update",
// and the second yields the other four entries. "step" runs at the end of each loop, "complete"
// only after the last one, and "kill" follows because a finished tween is killed by default.
TEST(TweenCallbacks, RunInTheDocumentedOrder) {
    float value = 0;
    Journal journal;
    Tween tween = TweenOf(value, 1, 0.5f).SetLoops(2);
    journal.Watch(tween);
    Tweens::Update(0.5f, 0.5f); // ends loop one and shows the start of loop two
    Tweens::Update(0.5f, 0.5f);
    EXPECT_THAT(journal.entries,
                ElementsAre("start", "update", "step", "update", "update", "step", "complete", "kill"));
}

// Each event holds one callback, so the second OnComplete drops the first instead of queueing
// behind it.
TEST(TweenCallbacks, SettingOneReplacesTheEarlierOne) {
    float value = 0;
    int first = 0;
    int second = 0;
    TweenOf(value, 1, 0.25f).OnComplete([&] { ++first; }).OnComplete([&] { ++second; });
    Advance(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// A plain Kill leaves the value where the last update put it. Kill(true) first writes the end
// value and runs the callbacks of a normal finish, then "kill".
TEST(TweenKill, WithAndWithoutCompleting) {
    float plain = 0;
    float completed = 0;
    Journal plainJournal;
    Journal completedJournal;
    Tween a = TweenOf(plain, 1, 1).SetEase(Ease::Linear);
    Tween b = TweenOf(completed, 1, 1).SetEase(Ease::Linear);
    plainJournal.Watch(a);
    completedJournal.Watch(b);
    // Four updates of 0.125 s reach exactly 0.5 on a linear ease, so the values below can be
    // compared without a tolerance.
    Advance(0.5f);
    // Drops the "start" and "update" entries of the run so far, so the lists below hold only what
    // the two kills caused.
    plainJournal.entries.clear();
    completedJournal.entries.clear();

    a.Kill();
    b.Kill(true);
    EXPECT_EQ(plain, 0.5f);
    EXPECT_EQ(completed, 1);
    EXPECT_THAT(plainJournal.entries, ElementsAre("kill"));
    EXPECT_THAT(completedJournal.entries, ElementsAre("update", "step", "complete", "kill"));
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
}

// No update ever runs here: Complete skips the 5 s delay by itself, still runs "start" before the
// first write, and ends with the same callbacks as a tween that was played through.
TEST(TweenKill, CompleteBeforeTheStartRunsTheWholeTween) {
    float value = 3;
    Journal journal;
    Tween tween = TweenOf(value, 7, 1).SetDelay(5);
    journal.Watch(tween);
    tween.Complete();
    EXPECT_EQ(value, 7);
    EXPECT_THAT(journal.entries, ElementsAre("start", "update", "step", "complete", "kill"));
}

TEST(TweenHandles, AKilledHandleStaysInertWhenItsStorageIsReused) {
    float first = 0;
    float second = 0;
    Tween old = TweenOf(first, 1, 1);
    old.Kill();
    // This tween may take over the storage that the killed one gave up, so a handle has to tell
    // which tween it was made for and not just where it was kept.
    Tween fresh = TweenOf(second, 1, 1).SetEase(Ease::Linear);
    // If any of these three calls reached the new tween it would show: a pause would keep `second`
    // from arriving at 1, a kill would end it early, and the callback would fail the test when it
    // completes.
    old.Pause();
    old.Kill(true);
    old.OnComplete([] { FAIL() << "reached the new tween through an old handle"; });
    EXPECT_FALSE(old.IsActive());
    EXPECT_NE(old, fresh);
    Advance(1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);

    // A handle that never had a tween takes the same calls without effect and reports a duration
    // of 0.
    Tween empty;
    empty.Kill();
    empty.Restart();
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(empty.Duration(), 0);
}

// Killing from each callback: nothing of the tween runs after the kill but OnKill, once.
TEST(TweenKill, FromInsideEachOwnCallback) {
    const char* points[] = {"start", "update", "step", "complete"};
    for (const char* point : points) {
        auto probe = std::make_unique<Probe>();
        Journal journal;
        Tween tween = probe->Move(1, 0.5f).SetLoops(2);
        // Watch fills all five callbacks first. One of them is then replaced by a version that
        // logs the same name and kills, so the journal still shows every event around the kill.
        journal.Watch(tween);
        // The inner closure keeps `name` by value because it outlives this call. It refers to the
        // journal and the handle, which live until the end of the round.
        auto killAt = [&](const char* name) {
            return [&journal, &tween, name] {
                journal.entries.push_back(name);
                tween.Kill();
            };
        };
        std::string at = point;
        if (at == "start") {
            tween.OnStart(killAt("start"));
        } else if (at == "update") {
            tween.OnUpdate(killAt("update"));
        } else if (at == "step") {
            tween.OnStepComplete(killAt("step"));
        } else {
            tween.OnComplete(killAt("complete"));
        }
        // Two loops of 0.5 s need one second, so each of the four points is reached, even
        // "complete", which comes last.
        Advance(2);
        ASSERT_FALSE(journal.entries.empty());
        EXPECT_EQ(journal.entries.back(), "kill") << point;
        // For "complete" this also shows that the automatic kill at the end does not run OnKill a
        // second time after the explicit one.
        EXPECT_EQ(std::count(journal.entries.begin(), journal.entries.end(), "kill"), 1) << point;
        // The entry before "kill" must be the callback that killed, so no other callback slipped
        // in between.
        EXPECT_EQ(journal.entries[journal.entries.size() - 2], at) << point;
        EXPECT_FALSE(tween.IsActive());
        // The count is taken after the kill; more updates must not call the setter again.
        int writes = probe->writes;
        Advance(1);
        EXPECT_EQ(probe->writes, writes);
    }
}

// Tweens update in the order they were made. The first one writes and then kills the second within
// the same update, so the second never writes, and its own callback never gets to kill the first.
TEST(TweenKill, AnotherTweenFromACallbackStopsBeforeItsNextWrite) {
    Probe a;
    Probe b;
    Tween runsFirst = a.Move(1, 1);
    Tween runsSecond = b.Move(1, 1);
    runsFirst.OnUpdate([&] { runsSecond.Kill(); });
    runsSecond.OnUpdate([&] { runsFirst.Kill(); });
    Tweens::Update(0.25f, 0.25f);
    EXPECT_EQ(a.writes, 1);
    EXPECT_EQ(b.writes, 0);
    EXPECT_TRUE(runsFirst.IsActive());
    EXPECT_FALSE(runsSecond.IsActive());
}

TEST(TweenKill, ACallbackMayReplaceItsTweenWithANewOne) {
    Probe probe;
    Tween tween;
    int rounds = 0;
    // The closure refers to itself by reference, so it needs a named std::function type; `auto`
    // could not be used inside its own initializer.
    std::function<void()> again = [&] {
        if (++rounds < 3) {
            // The running callback belongs to the tween it kills here, and the handle is then
            // pointed at the new one. The ends are 1, 2 and 3: rounds one and two each start
            // another tween, and round three stops.
            tween.Kill();
            tween = probe.Move(probe.value + 1, 0.25f).SetEase(Ease::Linear).OnComplete(again);
        }
    };
    tween = probe.Move(1, 0.25f).SetEase(Ease::Linear).OnComplete(again);
    Advance(2);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(probe.value, 3);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(TweenCallbacks, ACallbackMayReplaceItselfWhileRunning) {
    float value = 0;
    std::vector<int> seen;
    Tween tween = TweenOf(value, 1, 0.25f).SetLoops(3);
    auto payload = std::make_shared<int>(7); // makes the closure too big to live inside the function object
    // Loop one runs this closure, which installs the second and then pushes 7. Loops two and three
    // run the replacement, which gives 7, 2, 2. The running closure must stay alive until it
    // returns, although its slot already holds another.
    tween.OnStepComplete([&seen, &tween, payload] {
        tween.OnStepComplete([&seen] { seen.push_back(2); });
        seen.push_back(*payload); // reads its own closure after being replaced
    });
    Advance(1);
    EXPECT_THAT(seen, ElementsAre(7, 2, 2));
}

TEST(TweenKill, RestartFromTheCompletionPlaysAgain) {
    float value = 0;
    int completes = 0;
    Tween tween = TweenOf(value, 1, 0.5f).SetEase(Ease::Linear);
    tween.OnComplete([&] {
        // The first completion restarts and the second does not, so the tween finally ends. A
        // restart made here must win over the automatic kill that would otherwise follow.
        if (++completes < 2) {
            tween.Restart();
        }
    });
    Advance(0.5f);
    EXPECT_TRUE(tween.IsPlaying());
    // A quarter second into the 0.5 s replay gives 0.5, which shows that it started again from 0.
    Advance(0.25f);
    EXPECT_EQ(value, 0.5f);
    Advance(0.25f);
    EXPECT_EQ(completes, 2);
    EXPECT_FALSE(tween.IsActive());
}

TEST(TweenTarget, ReleasedTargetIsNeverTouchedAgain) {
    auto probe = std::make_unique<Probe>();
    bool anyCallback = false;
    Tween tween = probe->Move(1, 1).OnUpdate([&] { anyCallback = true; });
    tween.OnKill([&] { anyCallback = true; }).OnComplete([&] { anyCallback = true; });
    Advance(0.25f);
    // The updates before the release have set the flag, so it is cleared to catch only later
    // calls. OnKill counts too: a tween whose target is gone ends without running it.
    anyCallback = false;
    probe.reset(); // a setter call now would write freed memory
    Advance(1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(anyCallback);
}

TEST(TweenTarget, ReleasedFromItsOwnCallbackMidUpdate) {
    auto probe = std::make_unique<Probe>();
    Tween tween = probe->Move(1, 0.25f).SetLoops(4);
    tween.OnStepComplete([&] { probe.reset(); }); // the same update goes on into the next loop
    // One update is long enough for all four loops, so the target vanishes while loops are still
    // due. The target has to be checked again after each callback, not just once per update.
    Tweens::Update(10, 10);
    EXPECT_FALSE(tween.IsActive());
}

TEST(TweenTarget, KillByTargetLeavesOtherTargetsAlone) {
    Probe a;
    Probe b;
    bool completed = false;
    // The returned handle is dropped, yet the tween goes on running; a handle does not own its
    // tween.
    a.Move(1, 1);
    a.Move(2, 1).OnComplete([&] { completed = true; });
    Tween other = b.Move(1, 1);
    // Both tweens of `a` are completed in the order they were made, so 2 is written last and
    // stays. The return value counts the tweens killed.
    EXPECT_EQ(Tweens::Kill(a, true), 2);
    EXPECT_TRUE(completed);
    EXPECT_EQ(a.value, 2);
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST(TweenCallbacks, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    float a = 0;
    float b = 0;
    // The tween that throws is made first, so `b` reaching 1 in the same update shows that the
    // loop went on past the exception. The thrower is still removed as finished.
    TweenOf(a, 1, 0.25f).OnComplete([] { throw std::runtime_error("boom"); });
    TweenOf(b, 1, 0.25f);
    Advance(0.25f);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(b, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(TweenCallbacks, AThrowingSetterKillsOnlyItsTween) {
    LogCapture log;
    float fine = 0;
    // This tween lasts 1 s but only 0.5 s is played, so it can be inactive below only because the
    // exception killed it.
    Tween broken = Tween::To<float>([] { return 0.0f; }, [](float) { throw std::runtime_error("setter broke"); }, 1, 1);
    TweenOf(fine, 1, 0.5f);
    Advance(0.5f);
    EXPECT_TRUE(log.Contains("setter broke"));
    EXPECT_FALSE(broken.IsActive());
    EXPECT_EQ(fine, 1);
}

TEST(TweenEngine, ResetDropsEveryTweenWithoutCallbacks) {
    float value = 0;
    bool called = false;
    Tween tween = TweenOf(value, 1, 1).OnKill([&] { called = true; }).OnComplete([&] { called = true; });
    // A few frames get the tween under way, so the reset meets a running one. OnKill must stay
    // silent as well.
    Engine::StepFrames(3);
    Engine::Reset();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(called);
    float next = 0;
    TweenOf(next, 1, 0.05f); // the frame hook comes back with the next tween
    // Six frames are about 0.1 s, enough for the 0.05 s tween.
    Engine::StepFrames(6);
    EXPECT_EQ(next, 1);
}
