/*
 * Keeps the strips' colors and pattern names in storage that lasts as long as the program, and
 * hands out views of it, not copies. Builders walk both lists in order, so the row order is the
 * order on screen and the first row is what a free-coloring tool starts with.
 */
#include "scenes/ColoringPalette.h"

#include <array>

namespace Scenes {

using Coloring1::PaintingZone::ColorType;
using Platform::Color;

namespace {

// Splits 0xRRGGBB into channels from 0 to 1, fully opaque: 0xe8453c gives 232, 69 and 60, so about
// 0.91, 0.27 and 0.24.
constexpr Color Hex(unsigned rgb) {
    return Color{static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                 static_cast<float>(rgb & 0xff) / 255.0f, 1};
}

// The size must match the rows: one row too few would leave an entry with a null name, which the
// strip builder appends to a string.
constexpr std::array<PaletteColor, 20> COLORS{{
    {"Red", ColorType::Red, Hex(0xe8453c), "color_red"},
    {"Coral", ColorType::None, Hex(0xff7f6e), ""},
    {"Orange", ColorType::Orange, Hex(0xf7923a), "color_orange"},
    {"Peach", ColorType::None, Hex(0xffc38a), ""},
    {"Yellow", ColorType::Yellow, Hex(0xffd23f), "color_yellow"},
    {"Lime", ColorType::None, Hex(0xb5e04a), ""},
    {"Green", ColorType::Green, Hex(0x5dbb4c), "color_green"},
    {"Forest", ColorType::None, Hex(0x2e8b57), ""},
    {"Turquoise", ColorType::None, Hex(0x3cc8c8), ""},
    {"Blue", ColorType::Blue, Hex(0x4aa3df), "color_blue"},
    {"Navy", ColorType::None, Hex(0x2f4fa8), ""},
    {"Purple", ColorType::Purple, Hex(0x9b59d0), "color_purple"},
    {"Lavender", ColorType::None, Hex(0xc9a6f0), ""},
    {"Pink", ColorType::Pink, Hex(0xf28db6), "color_pink"},
    {"Magenta", ColorType::None, Hex(0xd6338a), ""},
    {"Brown", ColorType::Brown, Hex(0xa86b3c), "color_brown"},
    {"Tan", ColorType::None, Hex(0xd9b48a), ""},
    {"Black", ColorType::Black, Hex(0x2b2b33), "color_black"},
    {"Gray", ColorType::Gray, Hex(0x9aa0a8), "color_gray"},
    {"White", ColorType::White, Hex(0xffffff), "color_white"},
}};

} // namespace

std::span<const PaletteColor> StripColors() {
    return COLORS;
}

const std::vector<std::string>& PatternNames() {
    static const std::vector<std::string> names = {
        "pattern_dots",  "pattern_stripes", "pattern_hearts",  "pattern_stars",  "pattern_checker",
        "pattern_waves", "pattern_zigzag",  "pattern_flowers", "pattern_scales", "pattern_triangles",
    };
    return names;
}

Color GrayOf(Color color) {
    // The weights add up to 1, so white stays 1; Red comes to about 0.46. Alpha passes through
    // unchanged.
    float luma = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    return Color{luma, luma, luma, color.a};
}

} // namespace Scenes
