#pragma once
// Display: where frames go. Headless, an in-memory surface of a fixed size; with a window, the same
// frame is copied into the window's pixel buffer. Frames are drawn by our own rasterizer in both modes,
// so a headless frame is the window's frame, byte for byte, and the same inputs give the same bytes on
// every run.
//
// Opening a display adds the render phase to the engine's frame: every camera, then the overlay (the UI's
// screen canvases), is written down as a display list; only where it differs from the last frame's list
// is the frame drawn again and copied to the window. An unchanged screen costs no drawing.

#include "platform/core/Event.h"
#include "platform/core/Vector2.h"
#include "platform/render/Image.h"
#include "platform/render/Rect.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

union SDL_Event;

namespace Platform {

class Painter;

struct WindowOptions {
    int width = 1920;
    int height = 1080;
    bool fullscreen = false;
    std::string title = "Crayon Garden";
};

class Display {
public:
    static bool OpenHeadless(int width, int height);
    // False (and a warning) when there is no video device; nothing is open then.
    static bool OpenWindow(const WindowOptions& options);
    static void Close();
    static bool IsOpen();
    static bool IsHeadless();
    static bool HasWindow() { return IsOpen() && !IsHeadless(); }

    static int width();
    static int height();
    // A new size for the surface, or for the window (ignored while fullscreen).
    static void Resize(int width, int height);
    static bool fullscreen();
    static void SetFullscreen(bool fullscreen);

    // The last frame: premultiplied RGBA32 (opaque), top row first.
    static const Image& Frame();
    // The frame as it stands now, drawn again without the renderers on `hiddenLayers`.
    static Image RenderWithout(std::uint32_t hiddenLayers);
    // The same, right only inside `region` (row 0 at the top), and kept until the next frame. When all it
    // leaves out comes after what the kept still picture of the screen holds (a flash over a still page),
    // that picture is the answer and nothing is drawn.
    static const Image& FrameWithout(std::uint32_t hiddenLayers, RectInt region);
    // Writes the last frame as PNG; false (and an error line) when that fails.
    static bool SaveFramePng(const std::filesystem::path& path);

    // Draws and presents a frame (the engine's render phase calls it).
    static void RenderFrame();
    // The regions the last RenderFrame drew again (row 0 at the top); empty when nothing changed.
    static inline std::vector<RectInt> lastRegions;
    // How many of the list's first commands the last RenderFrame copied from a kept picture of them
    // instead of drawing (a still background under a moving sprite); 0 when it drew them all.
    static inline std::size_t lastCopiedCommands = 0;
    // Window events from the event pump: close, resize, focus.
    static void HandleEvent(const SDL_Event& event);
    // Window points (origin upper left) to screen pixels (origin lower left).
    static Vector2 WindowToScreen(float x, float y);

    // Raised when the window's close button is pressed. With quitOnClose the engine then quits.
    static inline Event<> closeRequested;
    static inline bool quitOnClose = true;
    // Raised when the window loses or gains the keyboard focus (touches in flight are canceled on loss).
    static inline Event<bool> focusChanged;
    // Drawn after the cameras, in screen pixels: screen-space UI. The mask holds the layers a screen read
    // hides (0 for the screen itself); a listener leaves out what it draws on those layers.
    static inline Event<Painter&, std::uint32_t> overlay;
};

} // namespace Platform
