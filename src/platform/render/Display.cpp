#include "platform/render/Display.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "platform/render/Camera.h"
#include "platform/render/DisplayList.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderResources.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/render/WindowPixels.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

namespace Platform {
namespace {

struct State {
    bool open = false;
    bool headless = true;
    bool fullscreen = false;
    Image frame;
    DisplayList shown; // what `frame` holds
    DisplayList next;
    bool redrawAll = true; // the frame's bytes are not those of `shown` (new or resized)
    // The first commands that frame after frame stay the same (a still background under a moving logo),
    // drawn once over the whole frame: a changed region copies their pixels instead of drawing them.
    Image base;
    DisplayList baseList;        // the commands `base` holds
    std::size_t sharedStart = 0; // common start of the last two lists while no base holds it
    long long sharedArea = 0;    // pixels drawn again over that common start so far
    bool presentAll = true;      // the window's pixels are not the frame's (new, resized, uncovered)
    // Kept between frames, so that drawing a frame allocates nothing once they have grown.
    std::vector<RectInt> regions; // of the frame being drawn
    std::vector<SDL_Rect> windowRects;
    // A screen read without some layers (FrameWithout): its list, and its picture until the next frame.
    DisplayList withoutList;
    Image without;
    SDL_Window* window = nullptr;
    bool presentFailed = false;
    int hookId = 0;
};

State& S() {
    static State state;
    return state;
}

void InstallHook() {
    auto& s = S();
    if (s.hookId == 0) {
        s.hookId = Engine::AddFrameHook(FramePhase::Render, [] { Display::RenderFrame(); });
    }
    RenderResources::RegisterLoaders();
}

std::vector<Camera*> DrawOrder() {
    auto cameras = Camera::AllCameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        bool aTexture = a->targetTexture != nullptr;
        bool bTexture = b->targetTexture != nullptr;
        if (aTexture != bTexture) {
            return aTexture;
        }
        return a->depth < b->depth;
    });
    return cameras;
}

RectInt Whole(const Image& frame) {
    return {0, 0, frame.width(), frame.height()};
}

// Writes down the screen's drawing: black, every camera that draws to the screen, then the overlay.
void RecordScreen(Image& frame, std::uint32_t hiddenLayers, DisplayList& list) {
    list.Reset();
    list.AddFill(Whole(frame), Color::Black());
    for (auto* camera : DrawOrder()) {
        if (!camera->targetTexture) {
            camera->Render(frame, hiddenLayers, &list);
        }
    }
    Painter painter(frame, {0, 0, frame.width(), frame.height()}, &list);
    Display::overlay.Invoke(painter, hiddenLayers);
    painter.Flush();
}

void DropBase() {
    auto& s = S();
    s.base = Image();
    s.baseList.Reset();
    s.sharedStart = 0;
    s.sharedArea = 0;
}

long long Area(RectInt r) {
    return static_cast<long long>(r.width) * r.height;
}

// Keeps `base` in step with the new list: dropped when its commands no longer start the list; drawn once
// the commands it would hold have been drawn again over half a frame's pixels, so that it soon pays for
// itself (a tween of a few frames over a small box never builds one). A base is drawn again, longer, the
// same way when more of the list than it holds stays still (a fade over a screen that has stopped moving).
void KeepBase(const std::vector<RectInt>& regions) {
    auto& s = S();
    if (!s.base.Empty() && DisplayList::CommonStart(s.baseList, s.next) < s.baseList.size()) {
        DropBase();
    }
    if (regions.empty() || s.redrawAll) {
        return;
    }
    const std::size_t held = s.base.Empty() ? 0 : s.baseList.size();
    std::size_t start = DisplayList::CommonStart(s.shown, s.next);
    if (start <= held) {
        return;
    }
    if (start != s.sharedStart) {
        s.sharedStart = start;
        s.sharedArea = 0;
    }
    if (!s.next.DrawsQuad(held, start)) {
        return; // fills alone cost no more than copying them
    }
    for (const RectInt& region : regions) {
        s.sharedArea += Area(region);
    }
    RectInt whole = Whole(s.frame);
    if (2 * s.sharedArea < Area(whole)) {
        return;
    }
    if (s.base.width() != whole.width || s.base.height() != whole.height) {
        s.base = Image(whole.width, whole.height, TextureFormat::RGBA32);
    }
    s.baseList = s.next.Prefix(start);
    s.baseList.Draw(s.base, whole);
    s.sharedArea = 0;
}

void NewFrame(int width, int height) {
    auto& s = S();
    s.frame = Image(width, height, TextureFormat::RGBA32);
    DropBase();
    s.shown.Reset();
    s.redrawAll = true;
    s.presentAll = true;
}

// Follows the window's size in pixels.
void SyncWindowSize() {
    auto& s = S();
    SDL_Surface* surface = SDL_GetWindowSurface(s.window);
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        return;
    }
    if (surface->w != s.frame.width() || surface->h != s.frame.height()) {
        NewFrame(surface->w, surface->h);
        Screen::SetSize(surface->w, surface->h);
    }
    s.presentAll = true;
}

// The regions of the frame inside the window, as SDL rectangles in `rects`.
void WindowRects(const std::vector<RectInt>& regions, const SDL_Surface& surface, std::vector<SDL_Rect>& rects) {
    rects.clear();
    RectInt window{0, 0, surface.w, surface.h};
    for (RectInt region : regions) {
        region = RectInt::Intersect(region, window);
        if (!region.Empty()) {
            rects.push_back({region.x, region.y, region.width, region.height});
        }
    }
}

// Copies the rectangles of the frame into the window surface. The frame is opaque, so its bytes go as
// they are, in the window's byte order; formats other than the common 32-bit ones go through SDL's blit.
bool CopyToSurface(const Image& frame, SDL_Surface& surface, const std::vector<SDL_Rect>& rects) {
    WindowPixelOrder order = WindowPixelOrderOf(surface.format->format);
    if (order != WindowPixelOrder::None && frame.width() >= surface.w && frame.height() >= surface.h) {
        if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) {
            return false;
        }
        for (const SDL_Rect& r : rects) {
            CopyToWindow(frame, {r.x, r.y, r.w, r.h}, static_cast<std::uint8_t*>(surface.pixels), surface.pitch, order);
        }
        if (SDL_MUSTLOCK(&surface)) {
            SDL_UnlockSurface(&surface);
        }
        return true;
    }
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(frame.data()), frame.width(), frame.height(), 32,
                                           frame.stride(), SDL_PIXELFORMAT_RGBA32);
    if (!source) {
        return false;
    }
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    for (SDL_Rect from : rects) {
        SDL_Rect to = from;
        SDL_BlitSurface(source, &from, &surface, &to);
    }
    SDL_FreeSurface(source);
    return true;
}

// Copies the changed regions of the frame to the window and shows them.
void Present(const std::vector<RectInt>& regions) {
    auto& s = S();
    SDL_Surface* surface = SDL_GetWindowSurface(s.window);
    std::vector<SDL_Rect>& rects = s.windowRects;
    rects.clear();
    if (surface) {
        WindowRects(regions, *surface, rects);
    }
    bool copied = surface && CopyToSurface(s.frame, *surface, rects);
    bool shown = copied && (rects.empty() ||
                            SDL_UpdateWindowSurfaceRects(s.window, rects.data(), static_cast<int>(rects.size())) == 0);
    if (!shown && !s.presentFailed) {
        Log::Error(std::string("Cannot show the frame in the window: ") + SDL_GetError());
        s.presentFailed = true;
    }
}

float QueryDpi(SDL_Window* window) {
    float ddpi = 0;
    int index = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (SDL_GetDisplayDPI(index < 0 ? 0 : index, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0) {
        return Screen::DEFAULT_DPI;
    }
    return ddpi;
}

} // namespace

bool Display::OpenHeadless(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Headless display needs a positive size");
        return false;
    }
    Close();
    auto& s = S();
    s.open = true;
    s.headless = true;
    NewFrame(width, height);
    Screen::SetDpi(Screen::DEFAULT_DPI);
    Screen::SetSize(width, height);
    InstallHook();
    return true;
}

bool Display::OpenWindow(const WindowOptions& options) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Warning(std::string("No video device: ") + SDL_GetError());
        return false;
    }
    auto& s = S();
    // On X11 the window's own buffer (shared memory), not one kept by a GL renderer: frames are drawn in
    // memory already, and a software GL driver would cost a copy per frame and a hundred megabytes. Other
    // video drivers (Wayland) have no such buffer and keep SDL's default.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string_view(driver) == "x11") {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
    if (!s.window) {
        Log::Warning(std::string("Cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // Frames are drawn in memory, so the window's own pixel buffer is all they need: no GPU context,
    // and only the changed regions are copied.
    SDL_Surface* surface = SDL_GetWindowSurface(s.window);
    if (!surface) {
        Log::Warning(std::string("Cannot draw into the window: ") + SDL_GetError());
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    Log::Info(std::string("Window frames copied to its pixel buffer (") + (driver ? driver : "?") + ", " +
              SDL_GetPixelFormatName(surface->format->format) + ", " + std::to_string(surface->w) + "x" +
              std::to_string(surface->h) + ")");
    s.open = true;
    s.headless = false;
    s.fullscreen = options.fullscreen;
    s.presentFailed = false;
    s.frame = Image();
    Screen::SetDpi(QueryDpi(s.window));
    SyncWindowSize();
    InstallHook();
    return true;
}

void Display::Close() {
    auto& s = S();
    if (s.window) {
        SDL_DestroyWindow(s.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    s.window = nullptr;
    s.open = false;
    s.headless = true;
    s.fullscreen = false;
    s.frame = Image();
    DropBase();
    s.shown.Reset();
    s.next.Reset();
    s.withoutList.Reset();
    s.without = Image();
    lastCopiedCommands = 0;
    Screen::ResetToDefaults();
}

bool Display::IsOpen() {
    return S().open;
}

bool Display::IsHeadless() {
    return S().headless;
}

int Display::width() {
    return S().frame.width();
}

int Display::height() {
    return S().frame.height();
}

void Display::Resize(int width, int height) {
    auto& s = S();
    if (!s.open || width <= 0 || height <= 0) {
        return;
    }
    if (s.headless) {
        NewFrame(width, height);
        Screen::SetSize(width, height);
        return;
    }
    if (!s.fullscreen) {
        SDL_SetWindowSize(s.window, width, height);
        SyncWindowSize();
    }
}

bool Display::fullscreen() {
    return S().fullscreen;
}

void Display::SetFullscreen(bool fullscreen) {
    auto& s = S();
    if (!s.window || fullscreen == s.fullscreen) {
        return;
    }
    if (SDL_SetWindowFullscreen(s.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Fullscreen refused: ") + SDL_GetError());
        return;
    }
    s.fullscreen = fullscreen;
    SyncWindowSize();
}

const Image& Display::Frame() {
    return S().frame;
}

Image Display::RenderWithout(std::uint32_t hiddenLayers) {
    Image frame(width(), height(), TextureFormat::RGBA32);
    DisplayList list;
    RecordScreen(frame, hiddenLayers, list);
    list.Draw(frame, Whole(frame));
    return frame;
}

const Image& Display::FrameWithout(std::uint32_t hiddenLayers, RectInt region) {
    auto& s = S();
    RectInt whole = Whole(s.frame);
    DisplayList& list = s.withoutList;
    RecordScreen(s.frame, hiddenLayers, list);
    const bool baseHolds = !s.base.Empty() && s.base.width() == whole.width && s.base.height() == whole.height &&
                           DisplayList::CommonStart(s.baseList, list) == s.baseList.size();
    if (baseHolds && list.size() == s.baseList.size()) {
        return s.base;
    }
    s.without = Image(whole.width, whole.height, TextureFormat::RGBA32);
    if (baseHolds) {
        list.Draw(s.without, region, s.baseList.size(), s.base);
    } else {
        list.Draw(s.without, region);
    }
    return s.without;
}

bool Display::SaveFramePng(const std::filesystem::path& path) {
    const Image& frame = S().frame;
    if (frame.Empty()) {
        Log::Error("No frame to save as " + path.string());
        return false;
    }
    auto encoded = ImageCodec::EncodePng(ReadStraight(frame, {0, 0, frame.width(), frame.height()}));
    if (encoded.IsError()) {
        Log::Error("No screenshot " + path.string() + ": " + encoded.GetError().Message());
        return false;
    }
    const auto& bytes = encoded.Value();
    auto written = AtomicFile::Write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (written.IsError()) {
        Log::Error("No screenshot: " + written.GetError().Message());
        return false;
    }
    return true;
}

void Display::RenderFrame() {
    auto& s = S();
    if (!s.open) {
        return;
    }
    s.without = Image();
    s.withoutList.Reset();
    for (auto* camera : DrawOrder()) {
        if (camera->targetTexture) {
            camera->Render(camera->targetTexture->target());
        }
    }
    RecordScreen(s.frame, 0, s.next);
    RectInt whole = Whole(s.frame);
    std::vector<RectInt>& regions = s.regions;
    if (s.redrawAll) {
        regions.assign(1, whole);
    } else {
        DisplayList::Changes(s.shown, s.next, whole, regions);
    }
    KeepBase(regions);
    // The list shown until now is not read again: it is reset while the workers draw the first region of
    // the new one, so the next recording finds its memory ready.
    std::function<void()> meanwhile = [&s] { s.shown.Reset(); };
    for (const RectInt& region : regions) {
        if (s.base.Empty()) {
            s.next.Draw(s.frame, region, meanwhile);
        } else {
            s.next.Draw(s.frame, region, s.baseList.size(), s.base, meanwhile);
        }
        meanwhile = nullptr;
    }
    std::swap(s.shown, s.next);
    s.redrawAll = false;
    lastRegions = regions;
    lastCopiedCommands = regions.empty() ? 0 : s.baseList.size();
    if (s.headless) {
        return;
    }
    if (s.presentAll) {
        regions.assign(1, whole);
        s.presentAll = false;
    }
    if (!regions.empty()) {
        Present(regions);
    }
}

void Display::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        closeRequested.Invoke();
        if (quitOnClose) {
            Engine::Quit();
        }
        return;
    }
    if (event.type != SDL_WINDOWEVENT) {
        return;
    }
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        // SDL follows with SDL_QUIT for the last window; that one is answered above.
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        if (S().window) {
            SyncWindowSize();
        }
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        S().presentAll = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focusChanged.Invoke(false);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focusChanged.Invoke(true);
        break;
    default:
        break;
    }
}

Vector2 Display::WindowToScreen(float x, float y) {
    auto& s = S();
    float scaleX = 1;
    float scaleY = 1;
    if (s.window) {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(s.window, &w, &h);
        if (w > 0 && h > 0) {
            scaleX = static_cast<float>(s.frame.width()) / static_cast<float>(w);
            scaleY = static_cast<float>(s.frame.height()) / static_cast<float>(h);
        }
    }
    return {x * scaleX, static_cast<float>(s.frame.height()) - y * scaleY};
}

} // namespace Platform
