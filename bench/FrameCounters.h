#pragma once
// The counters of a benchmark that times every frame it plays: p50, p99 and the longest frame, and the
// share of the 1920x1080 screen drawn again in an average frame.

#include "platform/render/Display.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

// Screen pixels the frame just played drew again.
inline double RedrawnPixels() {
    double pixels = 0;
    for (const auto& region : Platform::Display::lastRegions) {
        pixels += static_cast<double>(region.width) * region.height;
    }
    return pixels;
}

// `frames` in milliseconds; `redrawn` summed over them, reported under `redrawnCounter`.
inline void ReportFrames(benchmark::State& state, std::vector<double> frames, double redrawn,
                         const std::string& redrawnCounter) {
    if (frames.empty()) {
        return;
    }
    std::sort(frames.begin(), frames.end());
    state.counters["p50_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["max_ms"] = frames.back();
    state.counters[redrawnCounter] = redrawn / static_cast<double>(frames.size()) / (1920.0 * 1080.0);
}
