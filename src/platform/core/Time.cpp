/*
 * Steps a scaled and a real clock together each frame, so a time scale of 0 freezes only the
 * scaled one.
 */
#include "platform/core/Time.h"

namespace Platform {

void Time::Advance(float unscaledSeconds) {
    s_unscaledDelta = unscaledSeconds;
    s_deltaTime = unscaledSeconds * s_timeScale;
    s_unscaledTime += unscaledSeconds;
    s_time += s_deltaTime;
    ++s_frameCount;
}

void Time::Reset() {
    s_deltaTime = 0;
    s_unscaledDelta = 0;
    s_time = 0;
    s_unscaledTime = 0;
    s_timeScale = 1;
    s_frameCount = 0;
}

} // namespace Platform
