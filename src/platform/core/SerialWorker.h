#pragma once
// SerialWorker: one background thread that runs posted jobs in the order they were posted. The thread starts
// with the first job; destroying the worker runs every job still queued, then joins it, so nothing asked
// for is dropped at exit.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Platform {

class SerialWorker {
public:
    SerialWorker() = default;
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void Post(std::function<void()> job);
    // Until every job posted so far has run.
    void WaitIdle();

private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _jobs;
    int _unfinished = 0; // queued or running
    bool _stopping = false;
    std::thread _thread;
};

} // namespace Platform
