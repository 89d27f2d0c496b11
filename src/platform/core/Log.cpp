/*
 * Formats a message into one line and sends it to stderr, to an optional log file and to
 * registered sinks. Write builds the line before taking the lock, does the output and any rotation
 * under it, and calls the sinks after releasing it. One mutex guards the shared state, and the
 * file-static helpers that take that state expect it to be held. LogCapture is a sink that stores
 * entries for later queries.
 */
#include "platform/core/Log.h"

#include "platform/core/Object.h"
#include "platform/core/RegularFile.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

// A file of -1 means none is open. fileBytes is counted here so that no line needs a stat call.
// rotationFailed lasts until the next OpenFile, toldNoFile for the whole run.
struct LogState {
    std::mutex mutex;
    bool toStderr = true;
    int file = -1;
    std::filesystem::path filePath;
    std::uintmax_t fileBytes = 0;
    std::uintmax_t rotateBytes = std::uintmax_t{1024} * 1024;
    bool rotationFailed = false;
    bool toldNoFile = false;
    int nextSinkId = 1;
    std::map<int, Log::Sink> sinks;
};

// Built on first use, so code that logs during static initialization finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Information:
        return "INFO";
    case LogLevel::Warning:
        return "WARN";
    case LogLevel::Error:
        return "ERROR";
    }
    return "?";
}

std::string Timestamp() {
    auto now = std::chrono::system_clock::now();
    auto seconds = std::chrono::system_clock::to_time_t(now);
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    // localtime_r fills a buffer of the caller's own; this runs outside the lock, where
    // localtime's shared buffer could be overwritten by another thread.
    localtime_r(&seconds, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(millis));
    return text;
}

// Puts the mark before the extension: app.log gives app.1.log. The name is fixed, so one older
// file is kept and the next rotation replaces it.
std::filesystem::path RotatedPath(const std::filesystem::path& path) {
    auto rotated = path;
    rotated.replace_filename(path.stem().string() + ".1" + path.extension().string());
    return rotated;
}

// Said once per run, on stderr (the log itself is what failed): the app runs on without a log file.
void TellNoFile(LogState& state, const std::string& why) {
    if (state.toldNoFile) {
        return;
    }
    state.toldNoFile = true;
    std::string line = "No log file can be written: " + why + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void CloseLocked(LogState& state) {
    if (state.file >= 0) {
        ::close(state.file);
        state.file = -1;
    }
}

bool OpenLocked(LogState& state) {
    auto opened = RegularFile::OpenForAppend(state.filePath, 0644);
    if (opened.IsError()) {
        TellNoFile(state, opened.GetError().Message());
        return false;
    }
    state.file = *opened;
    struct stat info {};
    // Appending continues an existing file, so its present size counts towards the limit. If the
    // size cannot be read, counting starts at 0.
    state.fileBytes = ::fstat(state.file, &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
    return true;
}

// Rotates before a line that would take the file past its limit, so a line is never split. When the old
// file cannot be moved aside, the log goes on growing: truncating it would lose what it holds.
void RotateIfNeeded(LogState& state, std::size_t incoming) {
    // With a limit of 1000 and 990 bytes in the file, a line of 10 still fits and one of 11
    // rotates first. An empty file is not rotated, so a line longer than the limit is written
    // whole.
    if (state.file < 0 || state.rotationFailed || state.fileBytes == 0 ||
        state.fileBytes + incoming <= state.rotateBytes) {
        return;
    }
    auto rotated = RotatedPath(state.filePath);
    struct stat info {};
    // Only a regular file (or nothing) is replaced by the rotation: never a folder, a link or a pipe.
    bool replaceable = ::lstat(rotated.c_str(), &info) != 0 ? errno == ENOENT : S_ISREG(info.st_mode);
    if (!replaceable || ::rename(state.filePath.c_str(), rotated.c_str()) != 0) {
        state.rotationFailed = true;
        std::string line = "The log cannot be rotated to " + rotated.string() + "; it goes on growing\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
        return;
    }
    // The descriptor follows the renamed file; without closing and reopening, new lines would go
    // on into the rotated one.
    CloseLocked(state);
    OpenLocked(state);
}

// Control characters are written as \xNN, so text from outside (a key, a file name) cannot break a line
// in two or pose as a line of its own.
std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as control
        // characters without this cast.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

void WriteAll(LogState& state, const std::string& line) {
    std::size_t done = 0;
    // A write may take just part of the line, so the loop goes on from what was written. An error
    // drops the rest.
    while (done < line.size()) {
        ssize_t written = ::write(state.file, line.data() + done, line.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            TellNoFile(state, state.filePath.string() + ": " + std::strerror(errno));
            return;
        }
        done += static_cast<std::size_t>(written);
    }
}

} // namespace

void Log::Info(std::string_view message, const Object* context) {
    Write(LogLevel::Information, message, context);
}
void Log::Warning(std::string_view message, const Object* context) {
    Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, const Object* context) {
    Write(LogLevel::Error, message, context);
}

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    // Sinks get this entry with the text as it came; escaping applies to the line alone. Path() is
    // called before the lock is taken.
    LogEntry entry{level, std::string(message), context ? context->Path() : std::string()};
    std::string line = Timestamp() + " [" + LevelName(level) + "] " + Escaped(entry.message);
    if (!entry.context.empty()) {
        line += " (" + Escaped(entry.context) + ")";
    }
    line += '\n';

    auto& state = State();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(state.mutex);
        if (state.toStderr) {
            std::fwrite(line.data(), 1, line.size(), stderr);
        }
        if (state.file >= 0) {
            RotateIfNeeded(state, line.size());
            if (state.file >= 0) {
                WriteAll(state, line);
                state.fileBytes += line.size();
            }
        }
        // Copied so that a sink may add or remove sinks while the loop runs. A sink removed
        // meanwhile may still get this entry.
        sinks = state.sinks;
    }
    // Sinks run outside the lock so that a sink may log or take locks of its own.
    for (auto& [id, sink] : sinks) {
        sink(entry);
    }
}

bool Log::OpenFile(const std::filesystem::path& path, std::uintmax_t rotateBytes) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::error_code error;
    // The error is ignored on purpose: a folder that could not be made shows as a failed open
    // below.
    std::filesystem::create_directories(path.parent_path(), error);
    CloseLocked(state);
    state.filePath = path;
    state.rotateBytes = rotateBytes;
    state.rotationFailed = false;
    return OpenLocked(state);
}

void Log::CloseFile() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    CloseLocked(state);
}

void Log::SetStderrEnabled(bool enabled) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.toStderr = enabled;
}

int Log::AddSink(Sink sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Ids rise from 1 and the map is sorted by id, so sinks run in the order they were added.
    int id = state.nextSinkId++;
    state.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.erase(id);
}

// Owned jointly by the capture and its sink: a Write on another thread that has already copied the
// sink list can still store its entry after the capture is destroyed.
struct LogCapture::Shared {
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

LogCapture::LogCapture() : _shared(std::make_shared<Shared>()) {
    _sinkId = Log::AddSink([shared = _shared](const LogEntry& entry) {
        std::lock_guard lock(shared->mutex);
        shared->entries.push_back(entry);
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(_sinkId);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_shared->mutex);
    return _shared->entries;
}

std::vector<std::string> LogCapture::Messages() const {
    std::vector<std::string> messages;
    for (auto& entry : Entries()) {
        messages.push_back(entry.message);
    }
    return messages;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

// Counts entries, not occurrences: a message with the text in it twice adds 1. The context is not
// searched, and an empty text matches each entry.
int LogCapture::Count(std::string_view text) const {
    int count = 0;
    for (auto& entry : Entries()) {
        if (entry.message.find(text) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

void LogCapture::Clear() {
    std::lock_guard lock(_shared->mutex);
    _shared->entries.clear();
}

} // namespace Platform
