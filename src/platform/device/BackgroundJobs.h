#pragma once
// BackgroundJobs: runs short jobs each on a thread of its own, off the frame, and lets shutdown (or a test)
// wait until every job has ended.

#include <condition_variable>
#include <functional>
#include <mutex>

namespace Platform {

class BackgroundJobs {
public:
    void Run(std::function<void()> job);
    void WaitAll();

private:
    std::mutex _mutex;
    std::condition_variable _idle;
    int _running = 0;
};

} // namespace Platform
