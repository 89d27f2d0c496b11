#pragma once
// Log: one line per message, to stderr, to an optional rotating file and to any capture sinks.
// Thread-safe: worker threads (file writers, resolvers) may log too.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Object;

enum class LogLevel { Information, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Information;
    std::string message;
    std::string context; // path of the context object, empty without one
};

class Log {
public:
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    // Appends to `path`; when it passes `rotateBytes` it becomes "<stem>.1<ext>" (one old file kept).
    static bool OpenFile(const std::filesystem::path& path, std::uintmax_t rotateBytes = std::uintmax_t{1024} * 1024);
    static void CloseFile();
    static void SetStderrEnabled(bool enabled);

    using Sink = std::function<void(const LogEntry&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Captures every line written while it lives; tests read `Entries()` or ask `Contains`.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Messages() const;
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear();

private:
    struct Shared;
    std::shared_ptr<Shared> _shared;
    int _sinkId = 0;
};

} // namespace Platform
