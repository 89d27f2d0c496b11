/*
 * Takes writes from any thread into a queue and carries them out one at a time on a worker thread
 * that starts with the first request. Queue, running path, stop flag and flusher count share one
 * mutex, which the worker releases while it produces bytes, writes and calls back. One condition
 * variable wakes the worker, the other tells waiting callers that a job has ended. Live writers
 * are also listed in a global registry, so that an engine reset can flush them all.
 */
#include "platform/io/FileWriter.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"

#include <algorithm>
#include <set>

namespace Platform {
namespace {

struct Registry {
    std::mutex mutex;
    std::set<FileWriter*> writers;
};

// Never destroyed: writers held in static storage may still unregister during exit.
Registry& GetRegistry() {
    static auto* registry = new Registry;
    return *registry;
}

// The static initialiser runs once even with several threads, so there is a single hook however
// many writers are made.
void RegisterResetHookOnce() {
    static bool registered = [] {
        Engine::AddResetHook([] { FileWriter::FlushAll(); });
        return true;
    }();
    (void)registered;
}

} // namespace

FileWriter::FileWriter(std::string name) : _name(std::move(name)) {
    RegisterResetHookOnce();
    auto& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    registry.writers.insert(this);
}

// Unregisters first, so FlushAll can no longer reach this writer; if one is in progress, the erase
// waits for it. Stopping comes after the flush, and the join is skipped when no write ever started
// the thread.
FileWriter::~FileWriter() {
    {
        auto& registry = GetRegistry();
        std::lock_guard lock(registry.mutex);
        registry.writers.erase(this);
    }
    Flush();
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    if (_thread.joinable()) {
        _thread.join();
    }
}

void FileWriter::Write(const std::filesystem::path& path, std::string bytes, Done done) {
    // The content is held by pointer, so copying the producer does not copy the bytes. It is moved
    // out when called, so the producer is good for one call.
    auto shared = std::make_shared<std::string>(std::move(bytes));
    Enqueue({path, [shared] { return std::optional<std::string>(std::move(*shared)); }, std::move(done),
             std::chrono::steady_clock::now()});
}

void FileWriter::WriteLater(const std::filesystem::path& path, Producer producer, std::chrono::milliseconds delay,
                            Done done) {
    Enqueue({path, std::move(producer), std::move(done), std::chrono::steady_clock::now() + delay});
}

void FileWriter::Enqueue(Job job) {
    std::unique_lock lock(_mutex);
    if (!_thread.joinable()) {
        _thread = std::thread([this] { Run(); });
    }
    auto same = std::find_if(_queue.begin(), _queue.end(), [&](const Job& queued) { return queued.path == job.path; });
    if (same != _queue.end()) {
        // The newer content replaces a write that has not started; the earlier caller learns it was superseded
        // only through the newer write's outcome, which carries its data too.
        auto previousDone = std::move(same->done);
        // Keeps the earlier deadline: a write due in 100 ms stays at 100 ms when a newer one asks
        // for 500 ms, so steady changes cannot postpone saving forever.
        auto due = std::min(same->due, job.due);
        *same = std::move(job);
        same->due = due;
        if (previousDone) {
            auto newerDone = std::move(same->done);
            same->done = [previousDone, newerDone](bool ok) {
                previousDone(ok);
                if (newerDone) {
                    newerDone(ok);
                }
            };
        }
    } else {
        _queue.push_back(std::move(job));
    }
    lock.unlock();
    // The worker may be sleeping until a later deadline, so it has to look at the queue again.
    _wake.notify_all();
}

void FileWriter::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        if (_queue.empty()) {
            if (_stop) {
                return;
            }
            _wake.wait(lock);
            continue;
        }
        // Among equal deadlines the one nearest the front is taken.
        auto next =
            std::min_element(_queue.begin(), _queue.end(), [](const Job& a, const Job& b) { return a.due < b.due; });
        // A waiting flusher or a stop makes the deadline irrelevant, and the job runs at once.
        if (_flushers == 0 && !_stop && next->due > std::chrono::steady_clock::now()) {
            _wake.wait_until(lock, next->due);
            continue;
        }
        Job job = std::move(*next);
        _queue.erase(next);
        // Set under the same lock that removes the job, so HasPending never misses a write between
        // queue and disk.
        _running = job.path;
        lock.unlock();

        bool ok = true;
        std::optional<std::string> bytes;
        try {
            bytes = job.producer();
        } catch (const std::exception& error) {
            Log::Error("Cannot prepare " + job.path.string() + ": " + error.what());
            ok = false;
        }
        // A producer that returns nothing skips the write, and the callback still gets true.
        if (bytes) {
            auto written = AtomicFile::Write(job.path, *bytes);
            ok = !written.IsError();
            if (!ok) {
                Log::Error(_name + ": " + written.GetError().Message());
            }
        }
        if (job.done) {
            job.done(ok);
        }

        lock.lock();
        // Cleared only after the callback has returned, so a flush also waits for callbacks. For
        // the same reason a producer or callback must not flush its own writer: it would wait for
        // itself.
        _running.reset();
        _settled.notify_all();
    }
}

// The caller must hold _mutex. A null path asks about any file.
bool FileWriter::HasPending(const std::filesystem::path* path) const {
    if (!path) {
        return !_queue.empty() || _running.has_value();
    }
    if (_running && *_running == *path) {
        return true;
    }
    return std::any_of(_queue.begin(), _queue.end(), [&](const Job& job) { return job.path == *path; });
}

void FileWriter::Flush() {
    std::unique_lock lock(_mutex);
    if (!HasPending(nullptr)) {
        return;
    }
    ++_flushers;
    _wake.notify_all();
    _settled.wait(lock, [&] { return !HasPending(nullptr); });
    --_flushers;
}

void FileWriter::WaitFor(const std::filesystem::path& path) {
    std::unique_lock lock(_mutex);
    if (!HasPending(&path)) {
        return;
    }
    ++_flushers;
    _wake.notify_all();
    _settled.wait(lock, [&] { return !HasPending(&path); });
    --_flushers;
}

bool FileWriter::Idle() const {
    std::lock_guard lock(_mutex);
    return !HasPending(nullptr);
}

void FileWriter::FlushAll() {
    auto& registry = GetRegistry();
    // Held through the whole loop, so no writer can be destroyed while it is being flushed.
    std::lock_guard lock(registry.mutex);
    for (auto* writer : registry.writers) {
        writer->Flush();
    }
}

} // namespace Platform
