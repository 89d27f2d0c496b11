#pragma once
// RunRecorder: what a scripted or random run leaves for a person to look at. While it lives it times every
// frame, keeps every warning and error line, and copies the whole log to `<out>/log.txt`; Shot() writes the
// frame on the screen as `<out>/NN-name.png` and keeps a small copy for the contact sheet.

#include "app/ContactSheet.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace App {

// Frame times while one screen was active.
struct SceneFrames {
    std::string scene;
    std::size_t frames = 0;
    double p99Ms = 0;
    double longestMs = 0;
    std::size_t over8Ms = 0; // frames longer than 8 ms
};

struct FrameTimes {
    std::size_t frames = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    double longestMs = 0;
    std::int64_t longestFrame = 0;
    std::string longestScene;         // the active scene when the longest frame ran
    std::vector<SceneFrames> byScene; // in the order the screens were first shown
};

class RunRecorder {
public:
    explicit RunRecorder(std::filesystem::path out);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    const std::filesystem::path& out() const { return _out; }

    // The shown frame as the next numbered PNG; returns its file name (empty when it could not be written).
    // The time spent writing pictures is taken out of the frame's time.
    std::string Shot(const std::string& name);
    // The shown frame as `file` in the out folder, without a tile on the sheet.
    bool SaveFrame(const std::string& file);
    // Sleeps for `micros`, time that the live recorder does not count in the frame (a wait for a worker, in
    // real time, that must not let a fast headless run race through its game time).
    static void WaitOutsideTheFrame(std::int64_t micros);
    // Every shot so far on one picture, `<out>/contact.png`.
    bool WriteContactSheet() const;

    FrameTimes Frames() const;
    // "Frames by screen:" and a line per screen (frames, p99, longest, frames over 8 ms).
    static std::string ByScreen(const FrameTimes& times);
    // Warning and error lines, in order, with their level in front.
    std::vector<std::string> Problems() const;
    int ErrorCount() const;
    // Whether a line containing `text` was written while the recorder lived (among its first 20000).
    bool Logged(std::string_view text) const;
    // Processor-independent peak resident memory of the process so far (VmHWM), in MB.
    static long long PeakMemoryMb();

private:
    struct Shared {
        std::mutex mutex;
        std::ofstream log;
        std::vector<std::string> problems;
        std::vector<std::string> messages;
        int errors = 0;
    };

    std::filesystem::path _out;
    std::shared_ptr<Shared> _shared;
    int _sink = 0;
    int _frameHook = 0;
    std::vector<float> _frameMs;
    std::vector<std::uint16_t> _frameScene; // per frame, its index in _sceneNames
    std::vector<std::string> _sceneNames;
    std::int64_t _recordingMicros = 0;
    static inline RunRecorder* s_live =
        nullptr; // one run at a time // spent this frame writing pictures: not the app's time
    std::int64_t _lastTicks = 0;
    std::int64_t _longestFrame = 0;
    float _longestMs = 0;
    std::string _longestScene;
    // The sheet's small copies, kept as PNG: a ten-minute monkey takes 60 of them (17 MB as pixels).
    struct KeptTile {
        std::string name;
        std::vector<std::uint8_t> png;
    };
    std::vector<KeptTile> _tiles;
    int _shots = 0;
};

} // namespace App
