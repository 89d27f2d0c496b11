#pragma once
// A finger (or the mouse's left button) on the screen during one frame.

#include "platform/core/Vector2.h"

#include <cstdint>

namespace Platform {

enum class TouchPhase : std::uint8_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
enum class TouchType : std::uint8_t { Direct, Indirect, Stylus };

struct Touch {
    // Small and stable while the finger is down: the lowest number not in use when it went down.
    int fingerId = 0;
    // Screen pixels from the lower left corner.
    Vector2 position;
    Vector2 rawPosition;   // where it went down
    Vector2 deltaPosition; // since the last frame
    float deltaTime = 0;   // seconds since the last change
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
    // 0..1 from a touch screen or a pen; 1 for the mouse.
    float pressure = 1;
    float maximumPossiblePressure = 1;
    TouchType type = TouchType::Direct;
};

} // namespace Platform
