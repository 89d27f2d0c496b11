/*
 * Runs coroutines from a shared list, in two kinds of pass per frame. A started routine is
 * registered and resumed at once; each co_await stores a wait in its promise, and later passes
 * test that wait with Ready and continue the routine through Resume. A routine that reaches its
 * end goes through Finish, which frees its frame and continues the routine awaiting it. Finished
 * states stay in the list until the end of a pass, so nothing is erased while a pass walks it.
 */
#include "platform/core/RoutineScheduler.h"

#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <vector>

namespace Platform {
namespace {

using Detail::RoutineState;
using Kind = Detail::RoutineWait::Kind;

Detail::RoutineWait WaitOf(Kind kind) {
    Detail::RoutineWait wait;
    wait.kind = kind;
    return wait;
}

// The pass number grows with each pass, frame or end-of-frame, so a routine can tell whether it
// already suspended in the current one.
struct SchedulerState {
    std::vector<std::shared_ptr<RoutineState>> routines;
    std::uint64_t pass = 1;
    bool needsCompaction = false;
};

SchedulerState& S() {
    static SchedulerState state;
    return state;
}

// Ends a routine that is not executing. The handle is taken out before destroy, because
// destructors of the routine's locals may lead back here, and the finished flag makes the owner's
// count drop only once. The owner is touched only while its life token holds.
void Release(RoutineState& state) {
    if (state.handle) {
        auto handle = std::exchange(state.handle, {});
        handle.destroy();
    }
    if (!state.finished) {
        state.finished = true;
        if (!state.ownerLife.expired()) {
            RoutineScheduler::CountOwned(state.owner, -1);
        }
        S().needsCompaction = true;
    }
}

void Resume(RoutineState& state);

// A finished inner routine hands control back to the routine that awaited it, in the same pass.
void Finish(RoutineState& state) {
    // The promise lives inside the coroutine frame, so the error must be logged before Release
    // destroys it. A failure stops here: the awaiting routine goes on as if the inner one had
    // ended normally.
    auto& promise = state.handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& error) {
            Log::Error(std::string("Routine failed: ") + error.what(),
                       state.ownerLife.expired() ? nullptr : state.owner);
        } catch (...) {
            Log::Error("Routine failed with an unknown error", state.ownerLife.expired() ? nullptr : state.owner);
        }
    }
    // Read before Release, and cleared so that the finished state keeps no link to a routine that
    // may go away first.
    RoutineState* parent = state.parent;
    state.parent = nullptr;
    Release(state);
    if (parent && !parent->finished) {
        parent->inner.reset();
        Resume(*parent);
    }
}

void Resume(RoutineState& state) {
    // The running test also covers an inner routine that finishes during its first stretch: Finish
    // then tries to resume the parent, which is still executing inside StartInner, and must leave
    // it alone.
    if (state.finished || !state.handle || state.running) {
        return;
    }
    state.running = true;
    state.handle.resume();
    state.running = false;
    if (state.finished) {
        // Stopped while it ran: the frame is released now that it is suspended.
        if (state.handle) {
            auto handle = std::exchange(state.handle, {});
            handle.destroy();
        }
        return;
    }
    // Marks the pass, so a condition that is already true again is not polled twice in it.
    state.suspendedInPass = S().pass;
    if (state.handle.done()) {
        Finish(state);
    }
}

bool Ready(const RoutineState& state, std::uint64_t pass, bool endOfFrame) {
    // The finished test has to come first, because a finished state may no longer have a handle to
    // read the promise from.
    if (state.finished || state.running || state.suspendedInPass == pass) {
        return false;
    }
    const auto& wait = state.handle.promise().wait;
    // Each pass takes only its own kind of wait. A routine that awaits EndOfFrame during frame
    // pass 8 can resume in end-of-frame pass 9 of the same frame; one that awaits it again during
    // pass 9 is held back by suspendedInPass until the next end-of-frame pass.
    if (endOfFrame != (wait.kind == Kind::EndOfFrame)) {
        return false;
    }
    switch (wait.kind) {
    case Kind::None:
        return true;
    case Kind::Frames:
        return Time::frameCount() > wait.afterFrame;
    case Kind::EndOfFrame:
        return true;
    case Kind::ScaledTime:
        // The frame test makes even WaitForSeconds(0) give up the rest of the current frame.
        return Time::frameCount() > wait.afterFrame && Time::time() >= wait.until;
    case Kind::RealTime:
        return Time::frameCount() > wait.afterFrame && Time::unscaledTime() >= wait.until;
    case Kind::Condition:
        // An empty condition never becomes ready, whereas a null operation below counts as done.
        return wait.condition && wait.condition();
    case Kind::Operation:
        return !wait.operation || wait.operation->IsDone();
    case Kind::Inner:
        return false; // resumed by the inner routine when it finishes
    }
    return false;
}

void Compact() {
    auto& s = S();
    if (!s.needsCompaction) {
        return;
    }
    s.needsCompaction = false;
    std::erase_if(s.routines, [](const std::shared_ptr<RoutineState>& r) { return r->finished; });
}

void RunPass(bool endOfFrame) {
    auto& s = S();
    std::uint64_t pass = ++s.pass;
    // Routines started during the pass are appended and wait for a later pass.
    std::size_t count = s.routines.size();
    // Walks by index because a resumed routine may start others, and the append can reallocate the
    // vector.
    for (std::size_t i = 0; i < count; ++i) {
        auto state = s.routines[i]; // keep it alive while it runs
        if (Ready(*state, pass, endOfFrame)) {
            // Cleared before resuming, which drops the old condition and operation; the next
            // co_await stores a fresh wait.
            state->handle.promise().wait = {};
            Resume(*state);
        }
    }
    Compact();
}

// Takes the coroutine frame over from the Routine, whose destructor then has nothing to destroy.
// The Routine must hold a coroutine, since its promise is written here; that back pointer is how
// StartInner finds the awaiting routine's state.
std::shared_ptr<RoutineState> Register(Component* owner, Routine routine, RoutineState* parent) {
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->owner = owner;
    state->ownerLife = owner ? owner->LifeToken() : std::weak_ptr<const void>();
    state->parent = parent;
    state->handle.promise().state = state.get();
    RoutineScheduler::CountOwned(owner, +1);
    S().routines.push_back(state);
    return state;
}

} // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) {
            _handle.destroy();
        }
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

// Destroys a coroutine that was never handed to the scheduler; after Release the handle is empty.
Routine::~Routine() {
    if (_handle) {
        _handle.destroy();
    }
}

bool Routine::await_suspend(Handle parent) {
    return RoutineScheduler::StartInner(parent, std::move(*this));
}

bool RoutineHandle::IsRunning() const {
    auto state = _state.lock();
    return state && !state->finished;
}

void RoutineHandle::Stop() {
    if (auto state = _state.lock()) {
        RoutineScheduler::Stop(state);
    }
}

void Detail::WaitAwaitable::await_suspend(Routine::Handle handle) {
    // Counted from the co_await, not from the creation of the awaitable.
    wait.afterFrame = Time::frameCount();
    handle.promise().wait = std::move(wait);
}

Detail::WaitAwaitable NextFrame() {
    return {WaitOf(Kind::Frames)};
}
Detail::WaitAwaitable WaitFrames(int frames) {
    auto wait = WaitOf(Kind::Condition);
    // Counts from the call and waits at least one frame: called in frame 100, WaitFrames(3)
    // resumes in frame 103, and 0 or a negative number in frame 101.
    auto target = Time::frameCount() + std::max(frames, 1);
    wait.condition = [target] { return Time::frameCount() >= target; };
    return {std::move(wait)};
}
Detail::WaitAwaitable EndOfFrame() {
    return {WaitOf(Kind::EndOfFrame)};
}
Detail::WaitAwaitable WaitForSeconds(float seconds) {
    auto wait = WaitOf(Kind::ScaledTime);
    // The deadline is fixed at the call: 0.5 seconds requested at time 10 gives 10.5, and the
    // first later frame at or past that time resumes the routine.
    wait.until = Time::time() + seconds;
    return {std::move(wait)};
}
Detail::WaitAwaitable WaitForSecondsRealtime(float seconds) {
    auto wait = WaitOf(Kind::RealTime);
    wait.until = Time::unscaledTime() + seconds;
    return {std::move(wait)};
}
Detail::WaitAwaitable WaitUntil(std::function<bool()> condition) {
    auto wait = WaitOf(Kind::Condition);
    wait.condition = std::move(condition);
    return {std::move(wait)};
}
Detail::WaitAwaitable WaitWhile(std::function<bool()> condition) {
    return WaitUntil([condition = std::move(condition)] { return !condition(); });
}
Detail::WaitAwaitable WaitFor(std::shared_ptr<const AsyncOperationBase> operation) {
    auto wait = WaitOf(Kind::Operation);
    wait.operation = std::move(operation);
    return {std::move(wait)};
}

// The routine may already have finished when this returns; the handle then reports that it is not
// running.
RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    auto state = Register(owner, std::move(routine), nullptr);
    Resume(*state);
    return RoutineHandle(state);
}

bool RoutineScheduler::StartInner(Routine::Handle parent, Routine routine) {
    RoutineState* parentState = parent.promise().state;
    auto inner = Register(parentState ? parentState->owner : nullptr, std::move(routine), parentState);
    Resume(*inner);
    // Also reached when the inner routine was stopped during its first stretch. Finish does not
    // run in that case, so the parent link is cleared here and the false result lets the parent
    // continue.
    if (inner->finished) {
        inner->parent = nullptr;
        return false; // finished at once: the parent goes on without suspending
    }
    if (parentState) {
        parentState->inner = inner;
    }
    // Ready refuses this kind in both passes, so only Finish of the inner routine wakes the
    // parent.
    parent.promise().wait = WaitOf(Kind::Inner);
    return true;
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->finished) {
        return;
    }
    auto inner = std::move(state->inner);
    // A coroutine may only be destroyed while suspended, so a routine that stops itself is just
    // marked. The owner's count must drop here, because Resume later destroys the frame without
    // counting.
    if (state->running) {
        // Released when it next suspends (see Resume).
        state->finished = true;
        if (!state->ownerLife.expired()) {
            CountOwned(state->owner, -1);
        }
        S().needsCompaction = true;
    } else {
        Release(*state);
    }
    if (inner) {
        // The link is cut first, as the parent's state may be gone before a running inner routine
        // suspends.
        inner->parent = nullptr;
        Stop(inner);
    }
}

void RoutineScheduler::StopAllOf(Component* owner) {
    if (!owner || owner->_routineCount == 0) {
        return;
    }
    auto routines = S().routines; // Stop may run destructors that start routines
    for (auto& state : routines) {
        // Checked for each entry, because stopping an outer routine also stops the inner one it
        // waits for, which may come later in the copy.
        if (state->owner == owner && !state->finished) {
            Stop(state);
        }
    }
}

void RoutineScheduler::CountOwned(Component* owner, int delta) {
    if (owner) {
        owner->_routineCount += delta;
    }
}

void RoutineScheduler::ResumeFramePhase() {
    RunPass(false);
}
void RoutineScheduler::ResumeEndOfFramePhase() {
    RunPass(true);
}

void RoutineScheduler::Reset() {
    auto routines = std::move(S().routines);
    S().routines.clear();
    for (auto& state : routines) {
        // Links are cut because the loop stops each routine itself; the local list keeps the
        // states alive meanwhile.
        state->parent = nullptr;
        state->inner.reset();
        Stop(state);
    }
    S().needsCompaction = false;
}

std::size_t RoutineScheduler::RunningCount() {
    // Skips finished states awaiting compaction. A routine waiting for an inner one counts as two.
    return static_cast<std::size_t>(std::count_if(S().routines.begin(), S().routines.end(),
                                                  [](const std::shared_ptr<RoutineState>& r) { return !r->finished; }));
}

} // namespace Platform
