#pragma once

namespace Coloring1::PaintingZone {

// The colors of the palette and of the glow figures.
enum class ColorType : int {
    None = 0,
    Red = 1,
    Green = 2,
    Yellow = 3,
    Blue = 4,
    Black = 5,
    Gray = 6,
    White = 7,
    Orange = 8,
    Brown = 9,
    Purple = 10,
    Pink = 11,
    Default = 12,
};

} // namespace Coloring1::PaintingZone
