/*
 * Checks coroutine tasks against an engine that is stepped by hand, so waits pass in simulated
 * time and frame numbers can be compared. Small coroutines that wait, fail or note a frame run up
 * to their first wait inside the call that starts them, and go on in later steps. Results and
 * errors are then read from the handle, while LogCapture shows which errors nobody looked at.
 */
#include "platform/net/Task.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/net/TaskScheduler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

using namespace Platform;

namespace {

Task<int> ValueAfter(double seconds, int value) {
    co_await Tasks::Delay(seconds);
    co_return value;
}

// The text is taken by value: the coroutine keeps its own copy, which the throw needs after the
// caller's argument is gone.
Task<int> FailAfter(double seconds, std::string what) {
    co_await Tasks::Delay(seconds);
    throw std::runtime_error(what);
}

Task<void> Gate(bool& open) {
    co_await Tasks::Until([&open] { return open; });
}

TEST(Task, DelaysCountScaledOrRealTimeInLaterFrames) {
    Time::SetTimeScale(0);
    auto scaled = []() -> Task<void> { co_await Tasks::Delay(0.5); }();
    auto real = []() -> Task<void> { co_await Tasks::DelayRealtime(0.5); }();
    auto immediate = []() -> Task<void> { co_await Tasks::Delay(0); }();
    EXPECT_TRUE(immediate.IsDone());
    EXPECT_FALSE(scaled.IsDone());

    // Real time reaches 0.45, then 0.55, and passes 0.5 only in the second step. Scaled time
    // stands still until the scale is 1 again, when 0.55 is enough.
    Engine::Step(0.45);
    EXPECT_FALSE(real.IsDone());
    Engine::Step(0.1);
    EXPECT_TRUE(real.IsDone());
    EXPECT_FALSE(scaled.IsDone()) << "game time is paused";

    Time::SetTimeScale(1);
    Engine::Step(0.55);
    EXPECT_TRUE(scaled.IsDone());
}

// Coroutine lambdas must not capture: the closure is gone after the first wait. Parameters are copied.
Task<std::string> Outer(std::int64_t* innerFrame, std::int64_t* outerFrame) {
    int value = co_await ValueAfter(0.1, 41);
    *innerFrame = Time::frameCount();
    std::string caught;
    try {
        co_await FailAfter(0.1, "inner failed");
    } catch (const std::runtime_error& e) {
        caught = e.what();
    }
    *outerFrame = Time::frameCount();
    co_return std::to_string(value + 1) + " " + caught;
}

TEST(Task, AwaitingGivesTheValueInTheSamePassAndCarriesErrors) {
    std::int64_t innerFrame = -1;
    std::int64_t outerFrame = -1;
    auto outer = Outer(&innerFrame, &outerFrame);
    LogCapture log;
    Engine::Step(0.5);
    ASSERT_TRUE(outer.IsCompletedSuccessfully());
    EXPECT_EQ(outer.Result(), "42 inner failed");
    // The second wait starts only after the first has ended, so the frame noted after it is later,
    // though both waits (0.1 + 0.1 s) fit in one Step.
    EXPECT_GT(outerFrame, innerFrame);
    EXPECT_FALSE(log.Contains("Unobserved")) << "an awaited error is observed";
}

Task<void> AwaitThenNote(Task<void> task, std::int64_t* frame) {
    co_await task;
    *frame = Time::frameCount();
}

TEST(Task, EndsInThePassOfTheTaskItAwaits) {
    bool open = false;
    auto gate = Gate(open);
    std::int64_t endedIn = -1;
    auto waiter = AwaitThenNote(gate, &endedIn);
    Engine::StepFrames(2);
    open = true;
    // A waiter resumed one frame late would still have endedIn at -1 after this.
    Engine::StepFrames(1);
    EXPECT_TRUE(gate.IsDone());
    EXPECT_EQ(endedIn, Time::frameCount());
    EXPECT_TRUE(waiter.IsDone());
}

TEST(Task, FailureNobodyLooksAtIsLoggedOnceAsUnobserved) {
    LogCapture log;
    {
        FailAfter(0.1, "dropped handle"); // fire and forget
    }
    auto kept = FailAfter(0.1, "kept, then read");
    auto keptUnread = FailAfter(0.1, "kept, never read");
    auto awaited = []() -> Task<void> {
        try {
            co_await FailAfter(0.1, "awaited");
        } catch (const std::exception&) {
        }
    }();
    Engine::Step(0.3);
    EXPECT_EQ(log.Count("Unobserved task error: dropped handle"), 1);
    EXPECT_FALSE(log.Contains("kept, never read")) << "reported only once the last handle goes";

    // Reading the result rethrows the error and marks it as observed, so dropping this handle logs
    // nothing; keptUnread is logged when its last handle goes.
    EXPECT_THROW(kept.Result(), std::runtime_error);
    kept = {};
    keptUnread = {};
    EXPECT_EQ(log.Count("Unobserved task error: kept, never read"), 1);
    EXPECT_FALSE(log.Contains("kept, then read"));
    EXPECT_FALSE(log.Contains("awaited"));
    EXPECT_EQ(log.Count("Unobserved task error:"), 2);
}

Task<void> FailAtOnce() {
    throw std::runtime_error("at once");
    // Not reached, but it makes the function a coroutine: without it the exception would leave the
    // call instead of being stored in the task.
    co_return;
}

TEST(Task, FailureBeforeTheFirstWaitIsReportedWhenTheHandleIsDropped) {
    LogCapture log;
    // No step is needed: the body throws during the call, and the unnamed handle dies at the end
    // of this statement.
    FailAtOnce();
    EXPECT_EQ(log.Count("Unobserved task error: at once"), 1);
}

struct Starter : Component {
    struct Journal {
        bool ended = false;
        bool ownerGone = false;
    };
    Journal* journal = nullptr;
    int sends = 0;

    void Start() override { Send(journal, this); }

    // Static, with a Ref instead of this, as the component may be destroyed during the wait. The
    // journal belongs to the test and must outlive the task.
    static Task<void> Send(Journal* journal, Ref<Starter> self) {
        co_await Tasks::Delay(1);
        // The component went with its object; the task only notices through its Ref.
        journal->ownerGone = !self;
        if (self) {
            ++self->sends;
        }
        journal->ended = true;
    }
};

TEST(Task, OutlivesTheComponentThatStartedItWithoutTouchingIt) {
    Starter::Journal journal;
    auto* object = SceneObject::Create("Sender");
    object->AddComponent<Starter>()->journal = &journal;
    // Start runs in these frames, after journal is set, and begins the one-second wait; the 1.5 s
    // step below ends it with the object gone.
    Engine::StepFrames(2);
    Destroy(object);
    Engine::Step(1.5);
    EXPECT_TRUE(journal.ended);
    EXPECT_TRUE(journal.ownerGone);
}

struct RoutineUser : Component {
    int value = 0;
    bool operationSeen = false;
    std::string error;
    void Start() override { StartRoutine(Run()); }
    Routine Run() {
        value = co_await ValueAfter(0.2, 7);
        auto failing = FailAfter(0.2, "seen by a routine");
        // Waiting on the operation doesn't throw: the error stays in the task until Result
        // rethrows it. Awaiting the task itself, as above, gives its value directly.
        co_await WaitFor(failing.AsOperation());
        operationSeen = failing.IsFaulted();
        try {
            failing.Result();
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
};

TEST(Task, RoutinesAwaitTasksDirectlyOrAsOperations) {
    LogCapture log;
    auto* user = SceneObject::Create("User")->AddComponent<RoutineUser>();
    Engine::Step(1);
    EXPECT_EQ(user->value, 7);
    EXPECT_TRUE(user->operationSeen);
    EXPECT_EQ(user->error, "seen by a routine");
    EXPECT_FALSE(log.Contains("Unobserved"));
}

// Its destructor sets the flag when the coroutine's locals are destroyed, so a test sees the frame
// released without a resume.
struct Guard {
    bool* released;
    ~Guard() { *released = true; }
};

Task<void> GuardedWait(bool* released, bool* resumed) {
    Guard guard{released};
    co_await ValueAfter(10, 1);
    *resumed = true;
}

TEST(Task, ResetAbandonsPendingTasksWithoutResumingThem) {
    bool released = false;
    bool resumed = false;
    LogCapture log;
    auto pending = GuardedWait(&released, &resumed);
    EXPECT_EQ(TaskScheduler::PendingCount(), 2u);
    Engine::Reset();
    EXPECT_TRUE(released) << "the frame and its locals are released";
    EXPECT_FALSE(resumed);
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
    EXPECT_FALSE(pending.IsDone());
    // Goes past the 10 s wait, where a task that had survived the reset would resume.
    Engine::Step(11);
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(log.Contains("Unobserved"));
}

Task<int> AwaitInt(Task<int> task) {
    co_return co_await task;
}

TEST(Task, EmptyAndReadyTasks) {
    Task<int> empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_THROW(empty.Result(), std::logic_error);
    auto ready = Tasks::FromResult(5);
    EXPECT_TRUE(ready.IsDone());
    EXPECT_EQ(ready.Result(), 5);
    // The error of awaiting an empty task lands in the awaiting task, not in this call, and
    // without any step.
    auto awaitEmpty = AwaitInt(empty);
    EXPECT_TRUE(awaitEmpty.IsFaulted());
    EXPECT_THROW(awaitEmpty.Result(), std::logic_error);
}

} // namespace
