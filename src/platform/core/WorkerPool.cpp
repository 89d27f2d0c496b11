/*
 * Splits a job's numbered parts between the calling thread and a fixed set of workers. A run
 * publishes the job under the mutex and raises the generation number; workers wake on that change,
 * count themselves active and take part numbers from a shared atomic counter until it passes the
 * count. The caller takes parts as well, then waits until no worker is active before the job
 * pointer is cleared.
 */
#include "platform/core/WorkerPool.h"

#include <algorithm>

#if defined(__linux__)
#include <sched.h>
#endif

namespace Platform {
namespace {

// The cores this process may run on: a process held to fewer than the machine has (a container, taskset)
// would only crowd them with more workers.
unsigned UsableCores() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        return static_cast<unsigned>(CPU_COUNT(&set));
    }
#endif
    return std::thread::hardware_concurrency();
}

} // namespace

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool;
    return pool;
}

WorkerPool::WorkerPool() {
    // The caller counts as one of the threads, so one fewer is started: 16 usable cores give 11
    // workers; one core, or an unknown count of 0, gives none.
    unsigned workers = std::clamp(UsableCores(), 1u, 12u) - 1;
    for (unsigned i = 0; i < workers; ++i) {
        _threads.emplace_back([this] { Work(); });
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    for (auto& thread : _threads) {
        thread.join();
    }
}

void WorkerPool::Run(int count, const std::function<void(int)>& job, const std::function<void()>& meanwhile) {
    if (count <= 1 || _threads.empty()) {
        if (meanwhile) {
            meanwhile();
        }
        for (int i = 0; i < count; ++i) {
            job(i);
        }
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _job = &job;
        _count.store(count);
        _next.store(0);
        ++_generation;
    }
    _wake.notify_all();
    if (meanwhile) {
        meanwhile();
    }
    DrainWith(job);
    std::unique_lock lock(_mutex);
    // All parts are handed out by now, but a worker may still be inside its last one, and it uses
    // the caller's job and counters.
    _done.wait(lock, [this] { return _active == 0; });
    _job = nullptr;
}

void WorkerPool::Work() {
    std::uint64_t seen = 0;
    for (;;) {
        const std::function<void(int)>* job = nullptr;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [&] { return _stop || _generation != seen; });
            if (_stop) {
                return;
            }
            seen = _generation;
            job = _job;
            // A worker that wakes after Run() has ended finds no job; it has noted the generation
            // and goes back to sleep.
            if (!job) {
                continue;
            }
            ++_active;
        }
        DrainWith(*job);
        std::lock_guard lock(_mutex);
        if (--_active == 0) {
            _done.notify_all();
        }
    }
}

void WorkerPool::DrainWith(const std::function<void(int)>& job) {
    for (;;) {
        int part = _next.fetch_add(1);
        if (part >= _count.load()) {
            return;
        }
        job(part);
    }
}

} // namespace Platform
