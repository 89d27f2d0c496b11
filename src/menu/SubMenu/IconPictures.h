#pragma once
// IconPictures: the child's saved icons with the page's outline drawn over them, decoded off the frame.
//
// With background decoding on (a window on real time) a few workers decode the requests in the order they
// came (those in view first) and hand each picture to the main thread, where a few a frame get their texture
// and `done` runs; the icon shows its plain picture until then. Off (headless runs, tests) `done` runs at
// once, so runs stay repeatable.

#include "platform/render/Image.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Platform {
class Sprite;
class Texture2D;
} // namespace Platform

namespace Platform::Paint {
class PageConfig;
}

namespace Coloring1::Menu::SubMenu {

class IconPictures {
public:
    // `texture` is nullptr when the file is missing or damaged; `error` then says why.
    using Done = std::function<void(std::shared_ptr<Platform::Texture2D> texture, const std::string& error)>;

    // A saved icon (JPEG or PNG), made again from the saved picture at `picturePath` when a save was cut short
    // between the two. With `outlineIconPath` (a coloring page's plain icon, its outline on white) `plain`
    // first gets that icon, to show while the saved one decodes, and the outline is drawn over the saved
    // picture; a saved picture is held once, as one opaque texture. `first` puts it before the requests
    // waiting (the icons in view).
    static void LoadSaved(std::filesystem::path savedPath, std::filesystem::path picturePath,
                          std::filesystem::path outlineIconPath, Done plain, Done saved, bool first = false);
    // Blocks until every request has reached the main thread's queue (tests, benchmarks, shutdown).
    static void WaitIdle();
    // Requests whose `done` has not run yet.
    static int PendingCount();

    // Draws the lines of a plain icon (black of coverage 255 - grey) over an RGBA picture of its size.
    static void DrawOutline(Platform::Image& picture, const Platform::Image& icon);
    // The page's plain icon through the resource loader (decoded off the frame when that is on); the page's
    // own loader for pages that are not shipped assets. nullptr when the page has no icon.
    static std::shared_ptr<Platform::Sprite> PlainIcon(const Platform::Paint::PageConfig& page);
};

} // namespace Coloring1::Menu::SubMenu
