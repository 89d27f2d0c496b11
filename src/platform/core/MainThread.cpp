#include "platform/core/MainThread.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <deque>
#include <mutex>

namespace Platform {
namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> work;
};

Queue& Q() {
    static Queue queue;
    return queue;
}

const bool g_hooked = [] {
    // Made before main(), so the queue outlives every worker made later: a worker's destructor still runs
    // its queued jobs at exit, and they post here.
    Q();
    Engine::AddFrameHook(FramePhase::PlatformEvents, [] { MainThread::RunPosted(); });
    // Work posted for a run that is over must not reach the next one.
    Engine::AddResetHook([] {
        std::lock_guard lock(Q().mutex);
        Q().work.clear();
    });
    return true;
}();

} // namespace

void MainThread::Post(std::function<void()> work) {
    (void)g_hooked;
    std::lock_guard lock(Q().mutex);
    Q().work.push_back(std::move(work));
}

void MainThread::RunPosted() {
    std::deque<std::function<void()>> due;
    {
        std::lock_guard lock(Q().mutex);
        due.swap(Q().work);
    }
    for (auto& work : due) {
        try {
            work();
        } catch (const std::exception& error) {
            Log::Error(std::string("Posted work failed: ") + error.what());
        }
    }
}

std::size_t MainThread::PendingCount() {
    std::lock_guard lock(Q().mutex);
    return Q().work.size();
}

} // namespace Platform
