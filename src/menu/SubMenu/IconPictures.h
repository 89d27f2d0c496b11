#pragma once
// IconPictures: the icon pictures that are no shipped asset of their own, the child's saved icon and the
// outline drawn over it, decoded off the frame.
//
// With background decoding on (a window on real time) one worker decodes the requests in the order they
// came and hands each picture to the main thread, where its texture is made and `done` runs; the icon shows
// its plain picture until then. Off (headless runs, tests) `done` runs at once, so runs stay repeatable.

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

    // A saved icon (JPEG or PNG), as opaque RGB.
    static void LoadSaved(std::filesystem::path path, Done done);
    // A coloring page's plain icon (its outline on white) as coverage, to be drawn tinted over a saved
    // picture.
    static void LoadOutline(std::filesystem::path iconPath, Done done);
    // Blocks until every request has reached the main thread's queue (tests, benchmarks, shutdown).
    static void WaitIdle();

    // Alpha8: 255 - grey, so white paper vanishes and the lines keep their anti-aliasing.
    static Platform::Image OutlineCoverage(const Platform::Image& icon);
    // The page's plain icon through the resource loader (decoded off the frame when that is on); the page's
    // own loader for pages that are not shipped assets. nullptr when the page has no icon.
    static std::shared_ptr<Platform::Sprite> PlainIcon(const Platform::Paint::PageConfig& page);
};

} // namespace Coloring1::Menu::SubMenu
