#pragma once
// Routine: a coroutine owned by a component and resumed by the frame loop.
//
//   Platform::Routine Blink(Image* image) {
//       co_await Platform::WaitForSeconds(0.5f);   // scaled game time
//       co_await Platform::NextFrame();
//       co_await Platform::WaitUntil([&] { return ready; });
//       co_await SceneManager::LoadSceneAsync("MainMenu"); // any AsyncOperation
//       co_await OtherRoutine();                   // runs inside this one
//   }
//   auto handle = component->StartRoutine(Blink(image));
//
// A routine runs at once up to its first wait. Waits for time or frames resume in the routine phase of a
// later frame; EndOfFrame resumes after rendering. A stopped routine never resumes; its frame (and the
// locals in it) is released at once, or right after it suspends when it stopped itself.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Platform {

class Component;
class AsyncOperationBase;

namespace Detail {
struct RoutineState;

struct RoutineWait {
    enum class Kind { None, Frames, EndOfFrame, ScaledTime, RealTime, Condition, Operation, Inner };
    Kind kind = Kind::None;
    std::int64_t afterFrame = 0; // resume only in a frame later than this one
    double until = 0;
    std::function<bool()> condition;
    std::shared_ptr<const AsyncOperationBase> operation;
};
} // namespace Detail

class Routine {
public:
    struct promise_type { // NOLINT(readability-identifier-naming): the name coroutines require
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        std::exception_ptr error;
        Detail::RoutineWait wait;
        Detail::RoutineState* state = nullptr;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it inside the awaiting one, with the same owner.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Detail::RoutineState> state) : _state(std::move(state)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    // Harmless on a finished or empty handle.
    void Stop();
    void Reset() { _state.reset(); }

private:
    std::weak_ptr<Detail::RoutineState> _state;
};

namespace Detail {
// Base of the wait awaitables: stores the wait in the routine's promise and suspends.
struct WaitAwaitable {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};
} // namespace Detail

Detail::WaitAwaitable NextFrame();
Detail::WaitAwaitable WaitFrames(int frames);
Detail::WaitAwaitable EndOfFrame();
Detail::WaitAwaitable WaitForSeconds(float seconds);
Detail::WaitAwaitable WaitForSecondsRealtime(float seconds);
Detail::WaitAwaitable WaitUntil(std::function<bool()> condition);
Detail::WaitAwaitable WaitWhile(std::function<bool()> condition);
Detail::WaitAwaitable WaitFor(std::shared_ptr<const AsyncOperationBase> operation);

} // namespace Platform
