#pragma once
// A contact sheet: small copies of many screenshots on one picture, each named under it, so a person sees
// a whole run at a glance.

#include "platform/render/Image.h"

#include <string>
#include <vector>

namespace App {

struct SheetTile {
    std::string name;
    Platform::Image thumbnail; // straight RGBA
};

// `source` (straight RGBA) scaled down to `width` pixels wide by averaging boxes of pixels.
Platform::Image Thumbnail(const Platform::Image& source, int width);

// The tiles in rows of up to `columns`, each with its name below it, on a light background.
Platform::Image BuildContactSheet(const std::vector<SheetTile>& tiles, int columns = 5);

} // namespace App
