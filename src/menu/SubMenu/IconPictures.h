#pragma once
// IconPictures: the child's saved icons with the page's outline drawn over them, decoded off the frame.
//
// With background decoding on (a window on real time) a few workers decode the requests in the order they
// came (those in view first) and hand each picture to the main thread, where a few a frame get their texture
// and `done` runs; the icon shows its plain picture until then. Pictures are made RGBA on the worker, so an
// opaque one draws from its own pixels and the frame converts nothing. Off (headless runs, tests) `done` runs at
// once, so runs stay repeatable.

#include "platform/render/Image.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Platform {
class Texture2D;
} // namespace Platform

namespace Coloring1::Menu::SubMenu {

class IconPictures {
public:
    // `texture` is nullptr when the file is missing or damaged; `error` then says why.
    using Done = std::function<void(std::shared_ptr<Platform::Texture2D> texture, const std::string& error)>;

    // What one icon needs. `plainPath`: the page's plain icon, handed to `plain` to show while the saved
    // one decodes (nothing when empty). `savedPath`: a saved icon (JPEG or PNG), made again from the saved
    // picture at `picturePath` when a save was cut short between the two, handed to `saved` (nothing when
    // empty). With `outline` the plain icon (a coloring page's outline on white) is drawn over the saved
    // picture, so a saved picture is held once, as one opaque texture.
    struct Request {
        std::filesystem::path plainPath;
        std::filesystem::path savedPath;
        std::filesystem::path picturePath;
        bool outline = false;
        Done plain;
        Done saved;
    };
    // Set to give up a request: queued work is skipped and pictures not shown yet are dropped.
    using Cancel = std::shared_ptr<std::atomic<bool>>;

    // `first` puts it before the requests waiting (the icons in view).
    static Cancel Load(Request request, bool first = false);
    // Blocks until every request has reached the main thread's queue (tests, benchmarks, shutdown).
    static void WaitIdle();
    // Requests whose `done` has not run yet.
    static int PendingCount();

    // Draws the lines of a plain icon (black of coverage 255 - grey) over an RGBA picture of its size.
    static void DrawOutline(Platform::Image& picture, const Platform::Image& icon);
};

} // namespace Coloring1::Menu::SubMenu
