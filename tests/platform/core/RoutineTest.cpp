/*
 * Drives coroutine routines through the engine's frame loop and checks when they start, resume,
 * stop and release their locals. A test starts a routine on a Host, steps frames or seconds by
 * hand, then compares what the routine wrote to a journal, counter or flag. Those targets are
 * passed by reference, so they must outlive the frames that resume the routine.
 */
#include "platform/core/AsyncOperation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;

namespace {

struct Host : Component {
    std::vector<std::string>* journal = nullptr;
    void LateUpdate() override {
        // Without a journal the host stays silent, so only the test that orders LateUpdate against
        // a routine sees these lines.
        if (journal) {
            journal->push_back("LateUpdate");
        }
    }
};

// Counts live instances, to see that a stopped routine's locals are released.
struct Guard {
    static inline int alive = 0;
    Guard() { ++alive; }
    ~Guard() { --alive; }
    // A copy would raise no count yet lower it when destroyed, so copying is ruled out.
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
};

// Writes one line per tick with the frame it ran in, then "done" one frame after the last tick.
// With 2 ticks: tick 0 in frame 0, tick 1 in frame 1, "done" in frame 2.
Routine Ticker(std::vector<std::string>& journal, int ticks) {
    Guard guard;
    for (int i = 0; i < ticks; ++i) {
        journal.push_back("tick " + std::to_string(i) + " @" + std::to_string(Time::frameCount()));
        co_await NextFrame();
    }
    journal.push_back("done");
}

Routine Sleeper(double& wokeAt, float seconds) {
    co_await WaitForSeconds(seconds);
    // Records the scaled clock, so a caller that preset a negative value can tell "not yet woken"
    // from any real time.
    wokeAt = Time::time();
}

Host* MakeHost() {
    return SceneObject::Create("Host")->AddComponent<Host>();
}

} // namespace

TEST(Routine, RunsAtOnceToFirstWaitThenOncePerFrame) {
    std::vector<std::string> journal;
    auto handle = MakeHost()->StartRoutine(Ticker(journal, 2));
    // No frame has been stepped yet: the first tick comes from StartRoutine itself.
    EXPECT_EQ(journal, (std::vector<std::string>{"tick 0 @0"}));
    Engine::StepFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"tick 0 @0", "tick 1 @1", "done"}));
    EXPECT_FALSE(handle.IsRunning());
    handle.Stop(); // stopping a finished routine is harmless
}

TEST(Routine, WaitForSecondsUsesScaledTimeAndRealtimeDoesNot) {
    auto* host = MakeHost();
    double scaled = -1;
    Time::SetTimeScale(0.5f);
    host->StartRoutine(Sleeper(scaled, 1.0f));
    bool realDone = false;
    // The lambda takes its target as a parameter and captures nothing. Parameters live in the
    // coroutine's own frame, while captures would live in the temporary lambda, which is gone
    // before the routine resumes.
    host->StartRoutine([](bool& done) -> Routine {
        co_await WaitForSecondsRealtime(1.0f);
        done = true;
    }(realDone));

    // At scale 0.5 this moves scaled time by about 0.525 s, enough for the realtime wait of 1 s
    // but not for the scaled one. The next step brings it to about 1.025 s.
    Engine::Step(1.05);
    EXPECT_TRUE(realDone);
    EXPECT_LT(scaled, 0);
    Engine::Step(1.0);
    EXPECT_GE(scaled, 1.0);
    EXPECT_LT(scaled, 1.0 + 2 * Engine::FRAME_SECONDS);
}

TEST(Routine, EndOfFrameResumesAfterLateUpdate) {
    std::vector<std::string> journal;
    auto* host = MakeHost();
    host->journal = &journal;
    host->StartRoutine([](std::vector<std::string>& out) -> Routine {
        co_await EndOfFrame();
        out.push_back("end of frame");
    }(journal));
    Engine::StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"LateUpdate", "end of frame"}));
}

TEST(Routine, StopsForGoodWhenStoppedOrOwnerDeactivatedOrDestroyed) {
    struct Case {
        const char* name;
        void (*stop)(Host*, RoutineHandle&);
    };
    const Case cases[] = {
        {"handle", [](Host*, RoutineHandle& h) { h.Stop(); }},
        {"deactivate", [](Host* host, RoutineHandle&) { host->sceneObject().SetActive(false); }},
        {"destroy", [](Host* host, RoutineHandle&) { Destroy(&host->sceneObject()); }},
        {"stop all", [](Host* host, RoutineHandle&) { host->StopAllRoutines(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> journal;
        auto* host = MakeHost();
        // 100 ticks are far more than the frames stepped here, so the routine can end only by
        // being stopped.
        auto handle = host->StartRoutine(Ticker(journal, 100));
        Engine::StepFrames(1);
        c.stop(host, handle);
        Engine::StepFrames(3);
        // Tick 0 came at the start and tick 1 in the one frame before the stop. The three later
        // frames must add nothing.
        EXPECT_EQ(journal.size(), 2u);
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_EQ(Guard::alive, 0) << "the routine's locals are released";
        // In the "destroy" case the host must not be touched again, so the name decides whether it
        // is used here.
        if (host && std::string(c.name) == "deactivate") {
            host->sceneObject().SetActive(true);
            Engine::StepFrames(1);
            EXPECT_EQ(journal.size(), 2u) << "reactivation does not revive it";
        }
    }
}

TEST(Routine, RoutineThatStopsItselfEndsAtItsNextWait) {
    auto* host = MakeHost();
    int steps = 0;
    // Declared before the start because the routine refers to it. It is assigned by the time the
    // routine first uses it, which is after its first wait.
    RoutineHandle self;
    self = host->StartRoutine([](int& n, RoutineHandle& me) -> Routine {
        ++n;
        co_await NextFrame();
        ++n;
        me.Stop();
        ++n; // runs up to the next wait
        co_await NextFrame();
        ++n;
    }(steps, self));
    Engine::StepFrames(4);
    // One step runs at the start and two after the first wait, the last of them after Stop. The
    // fourth, behind the second wait, never runs.
    EXPECT_EQ(steps, 3);
}

TEST(Routine, AwaitsInnerRoutinesConditionsAndOperations) {
    auto* host = MakeHost();
    std::vector<std::string> journal;
    bool flag = false;
    auto operation = std::make_shared<AsyncOperation>();
    // The operation is taken by value, so the coroutine frame shares ownership of it, while the
    // flag is a reference through which the test opens the second gate.
    host->StartRoutine([](std::vector<std::string>& out, bool& f, std::shared_ptr<AsyncOperation> op) -> Routine {
        co_await Ticker(out, 1);
        out.push_back("after inner");
        co_await WaitUntil([&f] { return f; });
        out.push_back("after condition");
        co_await op;
        out.push_back("after operation");
    }(journal, flag, operation));

    Engine::StepFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"tick 0 @0", "done", "after inner"}));
    // Each gate is opened and followed by a single frame, which must be enough to get past it.
    flag = true;
    Engine::StepFrames(1);
    EXPECT_EQ(journal.back(), "after condition");
    operation->Finish();
    Engine::StepFrames(1);
    EXPECT_EQ(journal.back(), "after operation");
}

TEST(Routine, InactiveOwnerRefusesAndFailureIsLogged) {
    LogCapture log;
    auto* host = MakeHost();
    host->sceneObject().SetActive(false);
    std::vector<std::string> journal;
    auto handle = host->StartRoutine(Ticker(journal, 1));
    EXPECT_FALSE(handle.IsRunning());
    // A refused routine does not even run to its first wait, where an active host would already
    // have given "tick 0".
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Contains("is inactive"));

    host->sceneObject().SetActive(true);
    host->StartRoutine([]() -> Routine {
        co_await NextFrame();
        // Thrown after a wait, so the exception arises inside the frame loop. It must end up in
        // the log and not escape from StepFrames.
        throw std::runtime_error("routine broke");
    }());
    Engine::StepFrames(2);
    EXPECT_TRUE(log.Contains("routine broke"));
}
