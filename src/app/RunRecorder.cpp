/*
 * Collects what a run did while it plays: a log sink copies each line to log.txt and keeps
 * messages and problems, and a frame hook measures the time from one platform-events phase to the
 * next. The sink's data sits behind a mutex in a shared block, as lines may come from other
 * threads. Time spent on pictures and deliberate waits gathers in _recordingMicros, which the hook
 * takes off the frame and sets back to zero. The reports are worked out from the kept data on
 * request, so they can be asked for in the middle of a run.
 */
#include "app/RunRecorder.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Memory.h"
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
#include <thread>

namespace App {
namespace {

constexpr int THUMBNAIL_WIDTH = 360;
// Lines kept for Logged: a session writes a few thousand; a long monkey run is bounded here.
constexpr std::size_t KEPT_MESSAGES = 20000;

// The steady clock never goes back, so a change of the system's time cannot bend a frame's length.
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
        // The sink is not added yet, so this warning is not among the recorder's own problems. The
        // run goes on and still keeps its lines in memory.
        Platform::Log::Warning("Cannot write the run's log to " + (_out / "log.txt").string());
    }
    // Lines come from worker threads too.
    _sink = Platform::Log::AddSink([shared = _shared](const Platform::LogEntry& entry) {
        // The sink owns a reference to the shared block and does not touch the recorder itself, so
        // the mutex and the lists live as long as the sink does.
        std::lock_guard lock(shared->mutex);
        std::string line = std::string(LevelName(entry.level)) + ": " + entry.message;
        if (!entry.context.empty()) {
            line += " (" + entry.context + ")";
        }
        // Flushed per line: a run that crashes keeps its log up to the last line.
        if (shared->log) {
            shared->log << line << std::endl;
        }
        // The cap holds for messages alone; problems and the error count go on past it.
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
    s_live = this;
    // A frame runs from one platform-events phase to the next.
    _frameHook = Platform::Engine::AddFrameHook(Platform::FramePhase::PlatformEvents, [this] {
        std::int64_t now = NowMicros();
        // Zero means that no frame has been seen yet: the first call only sets the starting point.
        if (_lastTicks != 0) {
            // With 50000 microseconds since the last call, 40000 of them spent on a picture, the
            // frame counts as 10 ms.
            float ms = static_cast<float>(now - _lastTicks - _recordingMicros) / 1000.0f;
            std::string scene = ActiveSceneName();
            auto known = std::find(_sceneNames.begin(), _sceneNames.end(), scene);
            if (known == _sceneNames.end()) {
                known = _sceneNames.insert(_sceneNames.end(), scene);
            }
            _frameMs.push_back(ms);
            // The scene is the one active now, at the frame's end. Its index stays valid because
            // names are only ever appended.
            _frameScene.push_back(static_cast<std::uint16_t>(known - _sceneNames.begin()));
            if (ms > _longestMs) {
                _longestMs = ms;
                _longestFrame = Platform::Time::frameCount();
                _longestScene = scene;
            }
        }
        _lastTicks = now;
        _recordingMicros = 0;
    });
}

RunRecorder::~RunRecorder() {
    // A recorder made later may have taken the place; then it stays the live one.
    if (s_live == this) {
        s_live = nullptr;
    }
    // The hook works on this object's members, so it has to go before they do.
    Platform::Engine::RemoveFrameHook(_frameHook);
    Platform::Log::RemoveSink(_sink);
}

std::string RunRecorder::Shot(const std::string& name) {
    const std::int64_t start = NowMicros();
    // The destructor adds the elapsed time on each way out of Shot, the early returns included.
    struct Recording {
        std::int64_t start;
        std::int64_t& spent;
        ~Recording() { spent += NowMicros() - start; }
    } recording{start, _recordingMicros};
    char prefix[16];
    // The number goes up before anything can fail, so a shot without a picture leaves a gap in the
    // file names. The third shot gets "03-", the hundredth "100-".
    std::snprintf(prefix, sizeof prefix, "%02d-", ++_shots);
    std::string file = prefix + name + ".png";
    const auto& frame = Platform::Display::Frame();
    if (frame.Empty()) {
        return {};
    }
    Platform::Image straight = Platform::ReadStraight(frame, {0, 0, frame.width(), frame.height()});
    // The small copy is kept before the full picture is encoded and written, so the sheet can show
    // a step whose own file failed.
    if (auto small = Platform::ImageCodec::EncodePng(Thumbnail(straight, THUMBNAIL_WIDTH)); !small.IsError()) {
        _tiles.push_back({name, std::move(small).ReleaseValue()});
    }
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

bool RunRecorder::SaveFrame(const std::string& file) {
    const std::int64_t start = NowMicros();
    bool saved = Platform::Display::SaveFramePng(_out / file);
    _recordingMicros += NowMicros() - start;
    return saved;
}

void RunRecorder::WaitOutsideTheFrame(std::int64_t micros) {
    const std::int64_t start = NowMicros();
    std::this_thread::sleep_for(std::chrono::microseconds(micros));
    // The measured time is added, not the requested one, since a sleep may last longer than asked.
    // Without a live recorder this is a plain sleep.
    if (s_live) {
        s_live->_recordingMicros += NowMicros() - start;
    }
}

bool RunRecorder::WriteContactSheet() const {
    std::vector<SheetTile> tiles;
    for (const auto& kept : _tiles) {
        // A copy that does not decode is left out, and the sheet is built from the others.
        if (auto thumbnail = Platform::ImageCodec::Decode(kept.png); !thumbnail.IsError()) {
            tiles.push_back({kept.name, std::move(thumbnail).ReleaseValue()});
        }
    }
    Platform::Image sheet = BuildContactSheet(tiles);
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
    // The quantile below takes size() - 1, which would wrap around for an empty list.
    if (_frameMs.empty()) {
        return times;
    }
    std::vector<float> sorted = _frameMs;
    std::sort(sorted.begin(), sorted.end());
    // The index is rounded down, with no blending of neighbours: for 200 frames, 0.99 * 199 =
    // 197.01 picks index 197, the third longest.
    auto at = [&](double q) { return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))]; };
    times.p50Ms = at(0.5);
    times.p99Ms = at(0.99);
    times.longestMs = _longestMs;
    times.longestFrame = _longestFrame;
    times.longestScene = _longestScene;
    for (std::size_t scene = 0; scene < _sceneNames.size(); ++scene) {
        std::vector<float> own;
        // Goes through all frames once per scene, so the cost grows with both the length of the
        // run and the number of scenes.
        for (std::size_t i = 0; i < _frameMs.size(); ++i) {
            if (_frameScene[i] == scene) {
                own.push_back(_frameMs[i]);
            }
        }
        if (own.empty()) {
            continue;
        }
        std::sort(own.begin(), own.end());
        SceneFrames frames;
        frames.scene = _sceneNames[scene];
        frames.frames = own.size();
        frames.p99Ms = own[static_cast<std::size_t>(0.99 * static_cast<double>(own.size() - 1))];
        frames.longestMs = own.back();
        // upper_bound finds the first time above 8, so a frame of exactly 8 ms is not counted: 5,
        // 8, 9, 12 gives 2.
        frames.over8Ms = static_cast<std::size_t>(own.end() - std::upper_bound(own.begin(), own.end(), 8.0f));
        times.byScene.push_back(std::move(frames));
    }
    return times;
}

std::string RunRecorder::ByScreen(const FrameTimes& times) {
    std::string text = "Frames by screen:\n";
    for (const auto& scene : times.byScene) {
        char line[160];
        std::snprintf(line, sizeof line, "  %-24s %7zu frames, p99 %6.2f ms, longest %6.1f ms, %5zu over 8 ms\n",
                      scene.scene.c_str(), scene.frames, scene.p99Ms, scene.longestMs, scene.over8Ms);
        text += line;
    }
    return text;
}

std::vector<std::string> RunRecorder::Problems() const {
    // The list is copied under the lock, so the caller can walk it while other threads go on
    // logging.
    std::lock_guard lock(_shared->mutex);
    return _shared->problems;
}

bool RunRecorder::Logged(std::string_view text) const {
    std::lock_guard lock(_shared->mutex);
    // Searches the bare messages, without the level in front or the context behind, so a text such
    // as "error: " does not match because of a line's level.
    return std::any_of(_shared->messages.begin(), _shared->messages.end(),
                       [text](const std::string& message) { return message.find(text) != std::string::npos; });
}

int RunRecorder::ErrorCount() const {
    std::lock_guard lock(_shared->mutex);
    return _shared->errors;
}

long long RunRecorder::PeakMemoryMb() {
    return Platform::Memory::PeakResidentMb();
}

} // namespace App
