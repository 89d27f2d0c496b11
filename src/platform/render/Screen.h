#pragma once
// Screen: facts about the window (or the headless surface): size in pixels, DPI, orientation.
// The size is the drawable size in pixels; without an open display it is the default 1920 x 1080.

#include "platform/core/Event.h"

#include <cstdint>

namespace Platform {

enum class ScreenOrientation : std::uint8_t {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 1920;
    static constexpr int DEFAULT_HEIGHT = 1080;
    static constexpr float DEFAULT_DPI = 96;

    static int width() { return s_width; }
    static int height() { return s_height; }
    static float aspect() { return s_height > 0 ? static_cast<float>(s_width) / static_cast<float>(s_height) : 1; }
    static float dpi() { return s_dpi; }
    static bool fullScreen();
    static void SetFullScreen(bool fullscreen);

    // Portrait kinds when the screen is taller than wide, landscape kinds otherwise; the requested
    // variant (upside down, right) is reported when it matches the shape.
    static ScreenOrientation orientation();
    // A portrait or landscape request turns the window (or surface) to that shape when it is not already.
    static void SetOrientation(ScreenOrientation orientation);

    // Raised after the size changed (window resized, fullscreen, orientation): width, height.
    static inline Event<int, int> sizeChanged;

    // For the display: a new size, announced when it differs.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi) { s_dpi = dpi > 0 ? dpi : DEFAULT_DPI; }
    static void ResetToDefaults();

private:
    static inline int s_width = DEFAULT_WIDTH;
    static inline int s_height = DEFAULT_HEIGHT;
    static inline float s_dpi = DEFAULT_DPI;
    static inline ScreenOrientation s_requested = ScreenOrientation::AutoRotation;
};

} // namespace Platform
