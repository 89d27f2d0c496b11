/*
 * Starts a detached thread for each job and counts the running ones under a mutex, so that
 * WaitAll() can sleep until the count is back at zero.
 */
#include "platform/device/BackgroundJobs.h"

#include <thread>

namespace Platform {

void BackgroundJobs::Run(std::function<void()> job) {
    {
        // Counted before the thread starts, so a WaitAll() right after Run() cannot miss the job.
        std::lock_guard lock(_mutex);
        ++_running;
    }
    std::thread([this, job = std::move(job)] {
        job();
        std::lock_guard lock(_mutex);
        --_running;
        _idle.notify_all();
    }).detach();
}

void BackgroundJobs::WaitAll() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _running == 0; });
}

} // namespace Platform
