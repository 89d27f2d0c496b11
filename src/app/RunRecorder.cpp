#include "app/RunRecorder.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/io/AtomicFile.h"
#include "platform/render/Display.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

namespace App {
namespace {

constexpr int THUMBNAIL_WIDTH = 360;
// Lines kept for Logged: a session writes a few thousand; a long monkey run is bounded here.
constexpr std::size_t KEPT_MESSAGES = 20000;

std::int64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

const char* LevelName(Platform::LogLevel level) {
    switch (level) {
    case Platform::LogLevel::Warning:
        return "warning";
    case Platform::LogLevel::Error:
        return "error";
    case Platform::LogLevel::Information:
        break;
    }
    return "info";
}

std::string ActiveSceneName() {
    auto* scene = Platform::SceneManager::GetActiveScene();
    return scene ? scene->Name() : std::string("(none)");
}

} // namespace

RunRecorder::RunRecorder(std::filesystem::path out) : _out(std::move(out)), _shared(std::make_shared<Shared>()) {
    std::error_code error;
    std::filesystem::create_directories(_out, error);
    _shared->log.open(_out / "log.txt", std::ios::trunc);
    if (!_shared->log) {
        Platform::Log::Warning("Cannot write the run's log to " + (_out / "log.txt").string());
    }
    // Lines come from worker threads too.
    _sink = Platform::Log::AddSink([shared = _shared](const Platform::LogEntry& entry) {
        std::lock_guard lock(shared->mutex);
        std::string line = std::string(LevelName(entry.level)) + ": " + entry.message;
        if (!entry.context.empty()) {
            line += " (" + entry.context + ")";
        }
        // Flushed per line: a run that crashes keeps its log up to the last line.
        if (shared->log) {
            shared->log << line << std::endl;
        }
        if (shared->messages.size() < KEPT_MESSAGES) {
            shared->messages.push_back(entry.message);
        }
        if (entry.level != Platform::LogLevel::Information) {
            shared->problems.push_back(line);
        }
        if (entry.level == Platform::LogLevel::Error) {
            ++shared->errors;
        }
    });
    // A frame runs from one platform-events phase to the next.
    _frameHook = Platform::Engine::AddFrameHook(Platform::FramePhase::PlatformEvents, [this] {
        std::int64_t now = NowMicros();
        if (_lastTicks != 0) {
            float ms = static_cast<float>(now - _lastTicks) / 1000.0f;
            _frameMs.push_back(ms);
            if (ms > _longestMs) {
                _longestMs = ms;
                _longestFrame = Platform::Time::frameCount();
                _longestScene = ActiveSceneName();
            }
        }
        _lastTicks = now;
    });
}

RunRecorder::~RunRecorder() {
    Platform::Engine::RemoveFrameHook(_frameHook);
    Platform::Log::RemoveSink(_sink);
}

std::string RunRecorder::Shot(const std::string& name) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%02d-", ++_shots);
    std::string file = prefix + name + ".png";
    const auto& frame = Platform::Display::Frame();
    if (frame.Empty()) {
        return {};
    }
    Platform::Image straight = Platform::ReadStraight(frame, {0, 0, frame.width(), frame.height()});
    _tiles.push_back({name, Thumbnail(straight, THUMBNAIL_WIDTH)});
    auto encoded = Platform::ImageCodec::EncodePng(straight);
    if (encoded.IsError()) {
        Platform::Log::Warning("No picture of the step " + name + ": " + encoded.GetError().Message());
        return {};
    }
    const auto& bytes = encoded.Value();
    auto written = Platform::AtomicFile::Write(
        _out / file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (written.IsError()) {
        Platform::Log::Warning("No picture of the step " + name + ": " + written.GetError().Message());
        return {};
    }
    return file;
}

bool RunRecorder::SaveFrame(const std::string& file) const {
    return Platform::Display::SaveFramePng(_out / file);
}

bool RunRecorder::WriteContactSheet() const {
    Platform::Image sheet = BuildContactSheet(_tiles);
    if (sheet.Empty()) {
        return false;
    }
    auto encoded = Platform::ImageCodec::EncodePng(sheet);
    if (encoded.IsError()) {
        Platform::Log::Warning("No contact sheet: " + encoded.GetError().Message());
        return false;
    }
    const auto& bytes = encoded.Value();
    auto written = Platform::AtomicFile::Write(
        _out / "contact.png", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (written.IsError()) {
        Platform::Log::Warning("No contact sheet: " + written.GetError().Message());
        return false;
    }
    return true;
}

FrameTimes RunRecorder::Frames() const {
    FrameTimes times;
    times.frames = _frameMs.size();
    if (_frameMs.empty()) {
        return times;
    }
    std::vector<float> sorted = _frameMs;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double q) { return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))]; };
    times.p50Ms = at(0.5);
    times.p99Ms = at(0.99);
    times.longestMs = _longestMs;
    times.longestFrame = _longestFrame;
    times.longestScene = _longestScene;
    return times;
}

std::vector<std::string> RunRecorder::Problems() const {
    std::lock_guard lock(_shared->mutex);
    return _shared->problems;
}

bool RunRecorder::Logged(std::string_view text) const {
    std::lock_guard lock(_shared->mutex);
    return std::any_of(_shared->messages.begin(), _shared->messages.end(),
                       [text](const std::string& message) { return message.find(text) != std::string::npos; });
}

int RunRecorder::ErrorCount() const {
    std::lock_guard lock(_shared->mutex);
    return _shared->errors;
}

long long RunRecorder::PeakMemoryMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atoll(line.c_str() + 6) / 1024;
        }
    }
    return -1;
}

} // namespace App
