#pragma once
// PreparedPage: everything opening a page costs before the canvas can show it (the two picture decodes,
// the region map, the premultiplied outline, the saved picture's decode and tiles), made on any thread
// from immutable inputs, so a scene can open a page without stopping its frames. The canvas controller
// installs it on the main thread (CanvasController::OpenAsync).

#include "platform/paint/PaintLayer.h"
#include "platform/render/Image.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::Paint {

class PageConfig;
class RegionMap;

struct PreparedPage {
    std::shared_ptr<PageConfig> page;
    bool ok = false;
    std::string error; // why the page cannot be opened
    int size = 0;
    std::shared_ptr<Image> outline;           // premultiplied RGBA, top row first; nullptr: none
    std::shared_ptr<const RegionMap> regions; // nullptr: no region picture
    std::shared_ptr<Image> regionTones;       // R8, row 0 at the bottom
    std::vector<TilePtr> restoredTiles;       // the saved picture as tiles; empty: nothing saved
    std::shared_ptr<Image> painted;           // premultiplied, the restored tiles already in it
    std::string restoreWarning;               // a saved picture that could not be used
};

// Thread-safe: reads files and the page's immutable fields only.
PreparedPage PreparePage(std::shared_ptr<PageConfig> page);

} // namespace Platform::Paint
