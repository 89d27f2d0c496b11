#pragma once
// FileWriter: one worker thread that writes whole files through AtomicFile, so no frame waits on a disk.
//
//   - Writes of one file happen in the order they were asked for; a write that has not started yet is
//     replaced by a newer one of the same file (the last one wins, nothing stale is written after it).
//   - A write may be produced late, on the worker (WriteLater): the store hands over a function that
//     takes its snapshot when the write runs, which coalesces a burst of changes into one write.
//   - Flush() waits for every pending write; FlushAll() does so for every writer (shutdown, Engine::Reset).
//   - A failed write is logged as an error and reported to the optional callback, never as success.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace Platform {

class FileWriter {
public:
    // Produces the bytes when the write runs; nullopt skips the write.
    using Producer = std::function<std::optional<std::string>()>;
    using Done = std::function<void(bool ok)>;

    explicit FileWriter(std::string name);
    ~FileWriter(); // waits for pending writes
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void Write(const std::filesystem::path& path, std::string bytes, Done done = {});
    void WriteLater(const std::filesystem::path& path, Producer producer,
                    std::chrono::milliseconds delay = std::chrono::milliseconds(0), Done done = {});
    // Waits until every write asked for so far has ended (delays are cut short).
    void Flush();
    // Waits for the writes of one file (a load of a file that is being saved reads the new content).
    void WaitFor(const std::filesystem::path& path);
    bool Idle() const;

    static void FlushAll();

private:
    struct Job {
        std::filesystem::path path;
        Producer producer;
        Done done;
        std::chrono::steady_clock::time_point due;
    };

    void Enqueue(Job job);
    void Run();
    bool HasPending(const std::filesystem::path* path) const;

    std::string _name;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _settled;
    std::deque<Job> _queue;
    std::optional<std::filesystem::path> _running;
    int _flushers = 0; // callers waiting in Flush/WaitFor: delays are cut short meanwhile
    bool _stop = false;
    std::thread _thread;
};

} // namespace Platform
