#include "platform/core/Log.h"

#include "platform/core/Object.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>

namespace Platform {
namespace {

struct LogState {
    std::mutex mutex;
    bool toStderr = true;
    std::ofstream file;
    std::filesystem::path filePath;
    std::uintmax_t fileBytes = 0;
    std::uintmax_t rotateBytes = std::uintmax_t{1024} * 1024;
    int nextSinkId = 1;
    std::map<int, Log::Sink> sinks;
};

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
    localtime_r(&seconds, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(millis));
    return text;
}

std::filesystem::path RotatedPath(const std::filesystem::path& path) {
    auto rotated = path;
    rotated.replace_filename(path.stem().string() + ".1" + path.extension().string());
    return rotated;
}

// Rotates before a line that would take the file past its limit, so a line is never split.
void RotateIfNeeded(LogState& state, std::size_t incoming) {
    if (!state.file.is_open() || state.fileBytes == 0 || state.fileBytes + incoming <= state.rotateBytes) {
        return;
    }
    state.file.close();
    std::error_code error;
    std::filesystem::rename(state.filePath, RotatedPath(state.filePath), error);
    state.file.open(state.filePath, std::ios::out | std::ios::trunc);
    state.fileBytes = 0;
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
    LogEntry entry{level, std::string(message), context ? context->Path() : std::string()};
    std::string line = Timestamp() + " [" + LevelName(level) + "] " + entry.message;
    if (!entry.context.empty()) {
        line += " (" + entry.context + ")";
    }
    line += '\n';

    auto& state = State();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(state.mutex);
        if (state.toStderr) {
            std::fwrite(line.data(), 1, line.size(), stderr);
        }
        if (state.file.is_open()) {
            RotateIfNeeded(state, line.size());
            state.file << line;
            state.file.flush();
            state.fileBytes += line.size();
        }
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
    std::filesystem::create_directories(path.parent_path(), error);
    state.file.close();
    state.file.open(path, std::ios::out | std::ios::app);
    state.filePath = path;
    state.rotateBytes = rotateBytes;
    state.fileBytes = std::filesystem::exists(path, error) ? std::filesystem::file_size(path, error) : 0;
    return state.file.is_open();
}

void Log::CloseFile() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.file.close();
}

void Log::SetStderrEnabled(bool enabled) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.toStderr = enabled;
}

int Log::AddSink(Sink sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    int id = state.nextSinkId++;
    state.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.erase(id);
}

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
