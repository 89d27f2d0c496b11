/*
 * Hands jobs from posting threads to one worker thread through a queue guarded by a mutex.
 * _unfinished rises on posting and falls after the run, so WaitIdle also covers the job in
 * progress. Jobs run outside the lock, so they may post more.
 */
#include "platform/core/SerialWorker.h"

namespace Platform {

SerialWorker::~SerialWorker() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    if (_thread.joinable()) {
        _thread.join();
    }
}

void SerialWorker::Post(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
        ++_unfinished;
        // Checked under the lock, so two first posts can't both start a thread.
        if (!_thread.joinable()) {
            _thread = std::thread([this] { Run(); });
        }
    }
    _wake.notify_all();
}

// Not for use inside a job, which counts itself as unfinished and would wait forever.
void SerialWorker::WaitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [&] { return _unfinished == 0; });
}

void SerialWorker::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [&] { return _stopping || !_jobs.empty(); });
            if (_jobs.empty()) {
                return; // stopping with nothing left
            }
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        job();
        job = nullptr; // what it holds goes before anyone waiting hears it is done
        {
            std::lock_guard lock(_mutex);
            --_unfinished;
        }
        _idle.notify_all();
    }
}

} // namespace Platform
