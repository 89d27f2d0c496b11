#pragma once
// The screen the UI lays itself out on: its size in pixels and the scale that screen-pixel settings
// (the drag threshold) follow.

#include "platform/core/Vector2.h"

namespace Platform::UI {

class UiScreen {
public:
    static Vector2 Size();
    // Screen height over 1080: settings given in pixels of a 1080p screen are multiplied by it.
    static float PixelScale() { return Size().y > 0 ? Size().y / 1080.0f : 1; }
    // Until the display layer reports it, the size is set here (tests, headless runs).
    static void SetSize(Vector2 size);
};

} // namespace Platform::UI
