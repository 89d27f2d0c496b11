#pragma once
// Task<T>: an asynchronous computation written as a C++20 coroutine and resumed on the frame loop.
//
//   Platform::Task<int> CountLater() {
//       co_await Platform::Tasks::Delay(0.5f);            // scaled game time
//       auto answer = co_await Platform::WebClient::Send(request);
//       int n = co_await OtherTask();                      // its error is thrown here
//       co_return n + 1;
//   }
//
// Index: state shared by a task and its handles · promise · awaiting a task · Task · waits of a task.
//
// - A task starts at once and runs up to its first wait; it is resumed in the task phase of a frame
//   (after routines, before tweens). A task that awaits another goes on in the pass in which that one ends.
// - A task belongs to nobody: dropping its Task handle does not stop it, and it is not stopped when the
//   component or scene that started it goes away. It must therefore never hold a raw pointer to a component
//   across a wait; hold a Ref<T> and test it after the wait.
// - A task fails by exception. The error reaches whoever awaits it (or reads Result/Error). When the last
//   handle of a failed task goes away and nobody looked at the error, it is logged as one error line
//   "Unobserved task error: <what>".
// - A routine can `co_await` a task too (it is resumed in the routine phase once the task is done), or wait
//   for `task.AsOperation()`.
// - Engine::Reset abandons every pending task: its coroutine frame is released without resuming it.

#include "platform/core/AsyncOperation.h"
#include "platform/core/Routine.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform {

template <typename T = void> class Task;

namespace Detail {

class TaskStateBase : public AsyncOperationBase {
public:
    bool IsDone() const override { return done; }
    // Called once, when the coroutine has ended (its frame is already released).
    void Complete(bool handlesLeft);

    bool done = false;
    bool observed = false;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> continuations;
};

template <typename T> class TaskState final : public TaskStateBase {
public:
    std::optional<T> value;
};
template <> class TaskState<void> final : public TaskStateBase {};

// Shared by the Task handles of one task; when the last one goes, an error nobody looked at is reported.
struct TaskHandles {
    explicit TaskHandles(std::shared_ptr<TaskStateBase> s) : state(std::move(s)) {}
    ~TaskHandles();
    TaskHandles(const TaskHandles&) = delete;
    TaskHandles& operator=(const TaskHandles&) = delete;
    std::shared_ptr<TaskStateBase> state;
};

// The scheduler's side (TaskScheduler.cpp).
void RegisterTaskFrame(std::coroutine_handle<> frame);
// Unregisters and releases the frame, then completes the state.
void FinishTaskFrame(std::coroutine_handle<> frame, std::shared_ptr<TaskStateBase> state, bool handlesLeft) noexcept;
void EnsureTaskSchedulerInstalled();
std::string DescribeError(const std::exception_ptr& error);

template <typename T> struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    std::weak_ptr<TaskHandles> handles;

    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <typename P> void await_suspend(std::coroutine_handle<P> frame) noexcept {
            auto& promise = frame.promise();
            std::shared_ptr<TaskStateBase> taskState = promise.state;
            bool handlesLeft = !promise.handles.expired();
            FinishTaskFrame(frame, std::move(taskState), handlesLeft);
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { state->error = std::current_exception(); }

protected:
    template <typename P> Task<T> MakeTask(P& promise);
};

template <typename T> struct TaskPromise : TaskPromiseBase<T> {
    Task<T> get_return_object() { return this->MakeTask(*this); }
    template <typename U>
    requires std::is_convertible_v<U&&, T>
    void return_value(U&& value) { this->state->value.emplace(std::forward<U>(value)); }
};

template <> struct TaskPromise<void> : TaskPromiseBase<void> {
    Task<void> get_return_object();
    void return_void() noexcept {}
};

template <typename T, bool MOVE> struct TaskAwaiter {
    std::shared_ptr<TaskHandles> handles; // keeps the task "looked after" while it is awaited
    std::shared_ptr<TaskState<T>> state;

    bool await_ready() const noexcept { return !state || state->done; }
    // From a routine: the routine scheduler polls the task as an operation.
    void await_suspend(Routine::Handle routine) {
        auto wait = WaitFor(std::static_pointer_cast<const AsyncOperationBase>(state));
        wait.await_suspend(routine);
    }
    // From a task (or any other coroutine resumed by the task scheduler).
    void await_suspend(std::coroutine_handle<> awaiting) {
        EnsureTaskSchedulerInstalled();
        state->continuations.push_back(awaiting);
    }
    T await_resume() {
        if (!state) {
            throw std::logic_error("awaited an empty task");
        }
        state->observed = true;
        if (state->error) {
            std::rethrow_exception(state->error);
        }
        if constexpr (!std::is_void_v<T>) {
            if constexpr (MOVE) {
                return std::move(*state->value);
            } else {
                return *state->value;
            }
        }
    }
};

} // namespace Detail

template <typename T> class Task {
public:
    using promise_type = Detail::TaskPromise<T>;
    using ValueType = T;

    // An empty task: not valid, never done.
    Task() = default;

    bool IsValid() const { return static_cast<bool>(_state); }
    bool IsDone() const { return _state && _state->done; }
    bool IsFaulted() const { return IsDone() && _state->error; }
    bool IsCompletedSuccessfully() const { return IsDone() && !_state->error; }

    // The task's value once it is done; throws its error (which counts as looking at it).
    decltype(auto) Result() const {
        if (!IsDone()) {
            throw std::logic_error("the task has not finished");
        }
        _state->observed = true;
        if (_state->error) {
            std::rethrow_exception(_state->error);
        }
        if constexpr (!std::is_void_v<T>) {
            return static_cast<const T&>(*_state->value);
        }
    }
    // The error of a failed task (null otherwise); reading it counts as looking at it.
    std::exception_ptr Error() const {
        if (!IsDone()) {
            return nullptr;
        }
        _state->observed = true;
        return _state->error;
    }
    // Done when the task is: for Platform::WaitFor in a routine.
    std::shared_ptr<const AsyncOperationBase> AsOperation() const { return _state; }

    Detail::TaskAwaiter<T, false> operator co_await() const& noexcept { return {_handles, _state}; }
    Detail::TaskAwaiter<T, true> operator co_await() && noexcept { return {_handles, _state}; }

private:
    friend struct Detail::TaskPromiseBase<T>;
    Task(std::shared_ptr<Detail::TaskHandles> handles, std::shared_ptr<Detail::TaskState<T>> state)
        : _handles(std::move(handles)), _state(std::move(state)) {}

    std::shared_ptr<Detail::TaskHandles> _handles;
    std::shared_ptr<Detail::TaskState<T>> _state;
};

namespace Detail {

template <typename T> template <typename P> Task<T> TaskPromiseBase<T>::MakeTask(P& promise) {
    RegisterTaskFrame(std::coroutine_handle<P>::from_promise(promise));
    auto shared = std::make_shared<TaskHandles>(state);
    handles = shared;
    return Task<T>(std::move(shared), state);
}

inline Task<void> TaskPromise<void>::get_return_object() {
    return MakeTask(*this);
}

// Waits of a task; a routine has its own (WaitForSeconds, WaitUntil ...).
struct TaskWait {
    enum class Kind { ScaledTime, RealTime, Condition };
    Kind kind = Kind::ScaledTime;
    double seconds = 0;
    std::function<bool()> condition;
};
void SuspendTask(std::coroutine_handle<> frame, TaskWait wait);

struct TaskWaitAwaiter {
    TaskWait wait;
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    template <typename P> void await_suspend(std::coroutine_handle<P> frame) {
        static_assert(!std::is_same_v<P, Routine::promise_type>,
                      "a routine waits with WaitForSeconds, WaitForSecondsRealtime or WaitUntil");
        SuspendTask(frame, std::move(wait));
    }
    void await_resume() const noexcept {}
};

} // namespace Detail

namespace Tasks {
// Resumes once `seconds` of scaled game time have passed (in a later frame); 0 or less goes on at once.
inline Detail::TaskWaitAwaiter Delay(double seconds) {
    return {{Detail::TaskWait::Kind::ScaledTime, seconds, {}}, seconds <= 0};
}
// The same in real (unscaled) seconds: goes on while the game is paused.
inline Detail::TaskWaitAwaiter DelayRealtime(double seconds) {
    return {{Detail::TaskWait::Kind::RealTime, seconds, {}}, seconds <= 0};
}
// Resumes in the task phase of the next frame.
inline Detail::TaskWaitAwaiter NextFrame() {
    return {{Detail::TaskWait::Kind::Condition, 0, {}}, false};
}
// Resumes in the first task phase (of a later frame) in which `condition` holds.
inline Detail::TaskWaitAwaiter Until(std::function<bool()> condition) {
    return {{Detail::TaskWait::Kind::Condition, 0, std::move(condition)}, false};
}
// A task that is already done with `value` (or with nothing, for Task<void>).
template <typename T> Task<T> FromResult(T value) {
    co_return value;
}
inline Task<void> Completed() {
    co_return;
}
} // namespace Tasks

} // namespace Platform
