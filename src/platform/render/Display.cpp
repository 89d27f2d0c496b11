#include "platform/render/Display.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderResources.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"

#include <SDL.h>

#include <algorithm>

namespace Platform {
namespace {

struct State {
    bool open = false;
    bool headless = true;
    bool fullscreen = false;
    Image frame;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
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

void DrawScreen(Image& frame, std::uint32_t hiddenLayers) {
    const Color black = Color::Black();
    Rasterizer::DrawBatch(frame, {0, 0, frame.width(), frame.height()}, &black, {});
    for (auto* camera : DrawOrder()) {
        if (!camera->targetTexture) {
            camera->Render(frame, hiddenLayers);
        }
    }
    Painter painter(frame, {0, 0, frame.width(), frame.height()});
    Display::overlay.Invoke(painter);
}

bool CreateStreamingTexture() {
    auto& s = S();
    if (s.texture) {
        SDL_DestroyTexture(s.texture);
    }
    s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, s.frame.width(),
                                  s.frame.height());
    if (!s.texture) {
        Log::Error(std::string("Cannot create the window's frame texture: ") + SDL_GetError());
        return false;
    }
    return true;
}

// Follows the window's drawable size.
void SyncWindowSize() {
    auto& s = S();
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(s.renderer, &w, &h);
    if (w <= 0 || h <= 0 || (w == s.frame.width() && h == s.frame.height())) {
        return;
    }
    s.frame = Image(w, h, TextureFormat::RGBA32);
    CreateStreamingTexture();
    Screen::SetSize(w, h);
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
    s.frame = Image(width, height, TextureFormat::RGBA32);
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
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!s.renderer) {
        s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!s.renderer) {
        Log::Warning(std::string("Cannot draw into the window: ") + SDL_GetError());
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(s.renderer, &info);
    Log::Info(std::string("Window renderer: ") + (info.name ? info.name : "?") +
              ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ""));
    s.open = true;
    s.headless = false;
    s.fullscreen = options.fullscreen;
    s.frame = Image();
    Screen::SetDpi(QueryDpi(s.window));
    SyncWindowSize();
    if (!s.texture) {
        Close();
        return false;
    }
    InstallHook();
    return true;
}

void Display::Close() {
    auto& s = S();
    if (s.texture) {
        SDL_DestroyTexture(s.texture);
    }
    if (s.renderer) {
        SDL_DestroyRenderer(s.renderer);
    }
    if (s.window) {
        SDL_DestroyWindow(s.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    s.texture = nullptr;
    s.renderer = nullptr;
    s.window = nullptr;
    s.open = false;
    s.headless = true;
    s.fullscreen = false;
    s.frame = Image();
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
        s.frame = Image(width, height, TextureFormat::RGBA32);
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
    DrawScreen(frame, hiddenLayers);
    return frame;
}

bool Display::SaveFramePng(const std::filesystem::path& path) {
    const Image& frame = S().frame;
    if (frame.Empty()) {
        Log::Error("No frame to save as " + path.string());
        return false;
    }
    auto encoded = ImageCodec::EncodePng(ReadStraight(frame, {0, 0, frame.width(), frame.height()}));
    if (!encoded.ok()) {
        Log::Error(encoded.error);
        return false;
    }
    return WriteFileAtomically(path, encoded.bytes);
}

void Display::RenderFrame() {
    auto& s = S();
    if (!s.open) {
        return;
    }
    for (auto* camera : DrawOrder()) {
        if (camera->targetTexture) {
            camera->Render(camera->targetTexture->target());
        }
    }
    DrawScreen(s.frame, 0);
    if (s.headless || !s.texture) {
        return;
    }
    SDL_UpdateTexture(s.texture, nullptr, s.frame.data(), s.frame.stride());
    SDL_RenderClear(s.renderer);
    SDL_RenderCopy(s.renderer, s.texture, nullptr, nullptr);
    SDL_RenderPresent(s.renderer);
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
        if (S().renderer) {
            SyncWindowSize();
        }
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
