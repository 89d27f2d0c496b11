/*
 * Keeps started coroutines going from the frame loop: it queues those that may go on, parks those
 * that wait for a time or a condition, and destroys the rest at a reset. SuspendTask parks a
 * frame, RunPass moves ended waits to the ready queue, and DrainReady resumes from it. When a task
 * ends, FinishTaskFrame releases its frame and Complete queues the tasks that awaited it, so they
 * run in the same drain. The shared state has no lock, so all of this must stay on one thread.
 */
#include "platform/net/TaskScheduler.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/net/Task.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <unordered_set>
#include <vector>

namespace Platform {
namespace {

struct Waiting {
    std::coroutine_handle<> frame;
    Detail::TaskWait wait;
    double until = 0;
    std::int64_t afterFrame = 0; // resume only in a later frame than the one it suspended in
};

struct Scheduler {
    bool installed = false;
    // Owns every frame between RegisterTaskFrame and FinishTaskFrame; ready and waiting only
    // borrow handles from it.
    std::unordered_set<void*> frames;
    std::deque<std::coroutine_handle<>> ready;
    std::vector<Waiting> waiting;
    std::vector<std::function<void()>> pollers;
    std::vector<std::function<void()>> abandonHooks;
};

Scheduler& S() {
    static Scheduler scheduler;
    return scheduler;
}

bool IsOver(const Waiting& w) {
    // Tested before the kind, so even a wait of 0 seconds begun in frame 10 ends in frame 11 at
    // the earliest.
    if (Time::frameCount() <= w.afterFrame) {
        return false;
    }
    switch (w.wait.kind) {
    case Detail::TaskWait::Kind::ScaledTime:
        return Time::time() >= w.until;
    case Detail::TaskWait::Kind::RealTime:
        return Time::unscaledTime() >= w.until;
    case Detail::TaskWait::Kind::Condition:
        try {
            return !w.wait.condition || w.wait.condition();
        } catch (const std::exception& e) {
            // A broken condition must not stall its task for ever, nor stop the frame.
            Log::Error(std::string("Exception in a task's wait condition: ") + e.what());
            return true;
        }
    }
    return true;
}

void DrainReady() {
    auto& s = S();
    // Checked again after each resume, because a task that ends may queue others; the handle is
    // popped first since its frame may be gone when resume returns.
    while (!s.ready.empty()) {
        auto frame = s.ready.front();
        s.ready.pop_front();
        frame.resume();
    }
}

} // namespace

void TaskScheduler::Install() {
    auto& s = S();
    // The hook lists would otherwise gain a second RunPass, as every entry point that queues work
    // calls this.
    if (s.installed) {
        return;
    }
    s.installed = true;
    Engine::AddFrameHook(FramePhase::Tasks, [] { RunPass(); });
    Engine::AddResetHook([] { AbandonAll(); });
}

void TaskScheduler::AddPoller(std::function<void()> poller) {
    Install();
    S().pollers.push_back(std::move(poller));
}

void TaskScheduler::AddAbandonHook(std::function<void()> hook) {
    Install();
    S().abandonHooks.push_back(std::move(hook));
}

void TaskScheduler::EnqueueReady(std::coroutine_handle<> frame) {
    Install();
    S().ready.push_back(frame);
}

std::size_t TaskScheduler::PendingCount() {
    return S().frames.size();
}

void TaskScheduler::RunPass() {
    auto& s = S();
    // Copy: a poller may add pollers.
    auto pollers = s.pollers;
    for (auto& poller : pollers) {
        poller();
    }
    // Waits that end now are taken out first; tasks that suspend while resuming wait for a later pass.
    auto over = std::stable_partition(s.waiting.begin(), s.waiting.end(), [](const Waiting& w) { return !IsOver(w); });
    for (auto it = over; it != s.waiting.end(); ++it) {
        s.ready.push_back(it->frame);
    }
    s.waiting.erase(over, s.waiting.end());
    DrainReady();
}

void TaskScheduler::AbandonAll() {
    auto& s = S();
    for (auto& hook : s.abandonHooks) {
        hook();
    }
    s.ready.clear();
    s.waiting.clear();
    // A frame's locals may hold handles of other tasks; those frames are released from this list too, never
    // from inside another frame, so taking the list first is enough.
    auto frames = std::move(s.frames);
    s.frames.clear();
    for (void* address : frames) {
        std::coroutine_handle<>::from_address(address).destroy();
    }
    // Destructors run by the destroyed frames could have queued handles that now dangle.
    s.ready.clear();
}

namespace Detail {

void TaskStateBase::Complete(bool handlesLeft) {
    done = true;
    for (auto continuation : continuations) {
        TaskScheduler::EnqueueReady(continuation);
    }
    bool awaited = !continuations.empty();
    continuations.clear();
    // Stays quiet while handles remain: their owner may still look at the error, and ~TaskHandles
    // reports it if nobody did.
    if (error && !awaited && !observed && !handlesLeft) {
        observed = true;
        Log::Error("Unobserved task error: " + DescribeError(error));
    }
}

TaskHandles::~TaskHandles() {
    if (state && state->done && state->error && !state->observed) {
        state->observed = true;
        Log::Error("Unobserved task error: " + DescribeError(state->error));
    }
}

void RegisterTaskFrame(std::coroutine_handle<> frame) {
    TaskScheduler::Install();
    S().frames.insert(frame.address());
}

void FinishTaskFrame(std::coroutine_handle<> frame, std::shared_ptr<TaskStateBase> state, bool handlesLeft) noexcept {
    // Unlisted before destruction so AbandonAll can't destroy it twice; state is held by value and
    // outlives the frame.
    S().frames.erase(frame.address());
    frame.destroy();
    state->Complete(handlesLeft);
}

void EnsureTaskSchedulerInstalled() {
    TaskScheduler::Install();
}

void SuspendTask(std::coroutine_handle<> frame, TaskWait wait) {
    TaskScheduler::Install();
    Waiting w{frame, std::move(wait), 0, Time::frameCount()};
    // Reads w.wait, since wait has been moved from. Conditions leave until at 0.
    if (w.wait.kind == TaskWait::Kind::ScaledTime) {
        w.until = Time::time() + w.wait.seconds;
    } else if (w.wait.kind == TaskWait::Kind::RealTime) {
        w.until = Time::unscaledTime() + w.wait.seconds;
    }
    S().waiting.push_back(std::move(w));
}

std::string DescribeError(const std::exception_ptr& error) {
    if (!error) {
        return "no error";
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace Detail
} // namespace Platform
