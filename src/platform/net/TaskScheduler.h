#pragma once
// TaskScheduler: resumes tasks (Task.h) in the task phase of every frame and abandons them at Engine::Reset.
// It installs itself on first use; Install() does it earlier (the app calls it at start).
//
// One pass, in the task phase: the pollers run first (the web client hands over finished transfers), then
// every task whose wait is over is resumed, then every task that was waiting for one that just ended.

#include <coroutine>
#include <cstddef>
#include <functional>

namespace Platform {

class TaskScheduler {
public:
    static void Install();

    // Runs at the start of every pass; a poller must not block.
    static void AddPoller(std::function<void()> poller);
    // Runs first thing when pending tasks are abandoned (Engine::Reset), before their frames are released.
    static void AddAbandonHook(std::function<void()> hook);

    // Resumes `frame` in the current pass (or the next one outside a pass).
    static void EnqueueReady(std::coroutine_handle<> frame);

    // Tasks that have started and not yet ended.
    static std::size_t PendingCount();
    // Releases every pending task without resuming it (Engine::Reset calls this).
    static void AbandonAll();
    static void RunPass();
};

} // namespace Platform
