#pragma once
// WorkerPool: threads that share out the numbered parts of one piece of frame work (the bands of a frame)
// with the calling thread. One per process, sized to the cores the process may use, at most twelve threads
// in all. Run() is called from one thread at a time, never from a job.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform {

class WorkerPool {
public:
    static WorkerPool& Shared();

    WorkerPool();
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The threads that take parts, the calling thread included.
    int Threads() const { return static_cast<int>(_threads.size()) + 1; }

    // Runs job(0) .. job(count - 1), each once, on the workers and the calling thread, and returns when all
    // have run. `meanwhile` runs on the calling thread while the workers start, before it takes parts. One
    // part, or a pool without workers, runs on the calling thread alone.
    void Run(int count, const std::function<void(int)>& job, const std::function<void()>& meanwhile = {});

private:
    void Work();
    void DrainWith(const std::function<void(int)>& job);

    std::vector<std::thread> _threads;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    const std::function<void(int)>* _job = nullptr;
    std::atomic<int> _count{0};
    std::atomic<int> _next{0};
    int _active = 0;
    std::uint64_t _generation = 0;
    bool _stop = false;
};

} // namespace Platform
