#pragma once
// The colors and patterns of the free-coloring strips: the eleven named colors (each says its name) with
// shades between them, in rainbow order, and the ten pattern tiles of assets/art.

#include "shell/Types/ColorType.h"

#include "platform/core/Color.h"

#include <span>
#include <string>
#include <vector>

namespace Scenes {

struct PaletteColor {
    const char* name;
    Coloring1::PaintingZone::ColorType type; // None for a shade
    Platform::Color color;
    const char* voice; // the spoken name's clip; empty for a shade
};

std::span<const PaletteColor> StripColors();
const std::vector<std::string>& PatternNames();
// The grey of the same lightness.
Platform::Color GrayOf(Platform::Color color);

} // namespace Scenes
