#pragma once
// Game time of the frame loop. The engine advances it once per frame; everything else only reads it.

#include <cstdint>

namespace Platform {

class Time {
public:
    static float deltaTime() { return s_deltaTime; }             // scaled seconds of this frame
    static float unscaledDeltaTime() { return s_unscaledDelta; } // real seconds of this frame
    static double time() { return s_time; }                      // scaled seconds since start
    static double unscaledTime() { return s_unscaledTime; }      // real seconds since start
    static float timeScale() { return s_timeScale; }
    static void SetTimeScale(float scale) { s_timeScale = scale < 0 ? 0 : scale; }
    static std::int64_t frameCount() { return s_frameCount; }

    // Called by the engine at the start of a frame of `unscaledSeconds`.
    static void Advance(float unscaledSeconds);
    static void Reset();

private:
    static inline float s_deltaTime = 0;
    static inline float s_unscaledDelta = 0;
    static inline double s_time = 0;
    static inline double s_unscaledTime = 0;
    static inline float s_timeScale = 1;
    static inline std::int64_t s_frameCount = 0;
};

} // namespace Platform
