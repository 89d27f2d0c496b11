/*
 * Holds the current size, DPI and requested orientation as static state, and passes fullscreen
 * calls on to Display. An orientation request may swap width and height, through Display when one
 * is open and through SetSize otherwise. SetSize is where listeners of sizeChanged are told.
 */
#include "platform/render/Screen.h"

#include "platform/render/Display.h"

namespace Platform {

bool Screen::fullScreen() {
    return Display::fullscreen();
}

void Screen::SetFullScreen(bool fullscreen) {
    Display::SetFullscreen(fullscreen);
}

ScreenOrientation Screen::orientation() {
    // A square screen counts as landscape.
    if (s_height > s_width) {
        return s_requested == ScreenOrientation::PortraitUpsideDown ? ScreenOrientation::PortraitUpsideDown
                                                                    : ScreenOrientation::Portrait;
    }
    return s_requested == ScreenOrientation::LandscapeRight ? ScreenOrientation::LandscapeRight
                                                            : ScreenOrientation::LandscapeLeft;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    s_requested = orientation;
    bool portrait = orientation == ScreenOrientation::Portrait || orientation == ScreenOrientation::PortraitUpsideDown;
    bool landscape =
        orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
    // Portrait on 1920 x 1080 gives 1080 x 1920. AutoRotation, Unknown and a square screen leave
    // the size alone.
    if ((portrait && s_width > s_height) || (landscape && s_height > s_width)) {
        if (Display::IsOpen()) {
            Display::Resize(s_height, s_width);
        } else {
            SetSize(s_height, s_width);
        }
    }
}

void Screen::SetSize(int width, int height) {
    if (width == s_width && height == s_height) {
        return;
    }
    s_width = width;
    s_height = height;
    // Raised after both fields are stored, so a listener that reads width() or height() gets the
    // new size.
    sizeChanged.Invoke(width, height);
}

void Screen::ResetToDefaults() {
    s_width = DEFAULT_WIDTH;
    s_height = DEFAULT_HEIGHT;
    s_dpi = DEFAULT_DPI;
    s_requested = ScreenOrientation::AutoRotation;
}

} // namespace Platform
