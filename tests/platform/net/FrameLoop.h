/*
 * Polls a condition between engine frames: each turn tests it, then the time limit, then runs one
 * frame with the real time passed, so a test waits for network work while the engine keeps going.
 */
#pragma once
// Runs real-time frames until a condition holds, bounded in frames and in seconds.

#include "platform/core/Engine.h"

#include <chrono>
#include <thread>

namespace TestNet {

struct LoopResult {
    bool reached = false;
    int frames = 0;
    double seconds = 0;
    double longestFrame = 0; // seconds of the slowest RunFrame
};

template <typename Condition>
LoopResult RunFramesUntil(Condition condition, double maxSeconds = 5, int maxFrames = 100'000) {
    using clock = std::chrono::steady_clock;
    LoopResult result;
    auto start = clock::now();
    auto last = start;
    while (!(result.reached = condition()) && result.frames < maxFrames) {
        auto now = clock::now();
        result.seconds = std::chrono::duration<double>(now - start).count();
        if (result.seconds >= maxSeconds) {
            break;
        }
        Platform::Engine::RunFrame(std::chrono::duration<float>(now - last).count());
        // Taking the frame's start, not its end, puts the frame and the 1 ms sleep into the next
        // delta; longestFrame leaves the sleep out.
        last = now;
        auto frame = std::chrono::duration<double>(clock::now() - now).count();
        result.longestFrame = std::max(result.longestFrame, frame);
        ++result.frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    result.seconds = std::chrono::duration<double>(clock::now() - start).count();
    return result;
}

} // namespace TestNet
