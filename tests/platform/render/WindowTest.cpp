// A real window on a private X server: what reaches the window's pixel buffer is the frame, in the
// window's pixel format, after the first frame, after a change, after a resize and after being uncovered.
// Skipped where there is no Xvfb.

#include "RenderTestScene.h"

#include "platform/core/Engine.h"
#include "platform/render/Display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace RenderTest;

namespace {

// Xvfb on a free display number, for the life of the test.
class PrivateXServer {
public:
    PrivateXServer() {
        if (access("/usr/bin/Xvfb", X_OK) != 0) {
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        _pid = fork();
        if (_pid == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The number up to its newline, however the server splits its writes; the pipe stays open while the
        // server runs, since a server that cannot finish writing it gives up.
        _pipe = fds[0];
        std::string number;
        char c = 0;
        while (number.size() < 16 && read(_pipe, &c, 1) == 1 && c != '\n') {
            number += c;
        }
        if (c != '\n' || number.empty()) {
            return;
        }
        _display = ":" + number;
        Keep("DISPLAY", _display);
        Keep("SDL_VIDEODRIVER", "x11"); // no other driver to fall back on should this server fail
    }
    ~PrivateXServer() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
        if (_pipe >= 0) {
            close(_pipe);
        }
        for (const auto& [name, old] : _kept) {
            if (old) {
                setenv(name.c_str(), old->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    bool running() const { return !_display.empty(); }

private:
    void Keep(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        _kept.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }

    pid_t _pid = -1;
    int _pipe = -1;
    std::string _display;
    std::vector<std::pair<std::string, std::optional<std::string>>> _kept; // variables set, with their old values
};

// The window's pixel at (x, y) from the top, as RGB bytes.
Color32 WindowPixel(int x, int y) {
    SDL_Window* window = SDL_GetWindowFromID(1);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || x >= surface->w || y >= surface->h) {
        return {};
    }
    const auto* row =
        static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    Uint32 pixel = 0;
    std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * surface->format->BytesPerPixel,
                surface->format->BytesPerPixel);
    Color32 c{};
    SDL_GetRGB(pixel, surface->format, &c.r, &c.g, &c.b);
    c.a = 255;
    return c;
}

// The frame's pixel at (x, y) from the top.
Color32 FramePixel(int x, int y) {
    const std::uint8_t* p = Display::Frame().Row(y) + x * 4;
    return {p[0], p[1], p[2], 255};
}

void ExpectWindowShowsFrame(const char* when) {
    for (auto [x, y] : {std::pair{5, 5}, {100, 60}, {150, 100}, {319, 199}}) {
        EXPECT_EQ(WindowPixel(x, y), FramePixel(x, y)) << when << " at " << x << "," << y;
    }
}

} // namespace

TEST(Window, ShowsTheFrameThroughChangesResizesAndExposure) {
    PrivateXServer server;
    if (!server.running()) {
        GTEST_SKIP() << "no Xvfb here";
    }
    WindowOptions options;
    options.width = 320;
    options.height = 200;
    ASSERT_TRUE(Display::OpenWindow(options));
    PixelCamera(200, Color{0.1f, 0.5f, 0.9f, 1});
    auto* sprite = AddSprite(UnitSprite(SolidTexture(40, 30, {250, 40, 10, 255})), {-60, 40, 0});
    Engine::StepFrames(1);
    EXPECT_EQ(FramePixel(100, 60), (Color32{250, 40, 10, 255})) << "the sprite is where the test looks";
    ExpectWindowShowsFrame("first frame");

    sprite->transform().SetPosition({-10, 0, 0}); // away from (100, 60), onto (150, 100)
    Engine::StepFrames(1);
    ASSERT_NE(FramePixel(100, 60), (Color32{250, 40, 10, 255}));
    ExpectWindowShowsFrame("after a move");

    // Something else drew over the window; being uncovered shows the frame again without a change.
    SDL_Surface* surface = SDL_GetWindowSurface(SDL_GetWindowFromID(1));
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 255, 0));
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    Display::HandleEvent(exposed);
    Engine::StepFrames(1);
    ExpectWindowShowsFrame("after being uncovered");

    Display::Resize(400, 260);
    Engine::StepFrames(1);
    EXPECT_EQ(Display::width(), 400);
    EXPECT_EQ(Display::height(), 260);
    ExpectWindowShowsFrame("after a resize");
    EXPECT_EQ(WindowPixel(399, 259), FramePixel(399, 259));

    Engine::Reset();
    Display::Close();
}
