#pragma once

namespace Coloring1::Coloring::Tools {

// The drawing tools and their color strips.
enum class BrushPanelType : int {
    Inc = 0,
    Pencil = 1,
    Brush = 2,
    Spray = 3,
    Bucket = 4,
    Crayon = 5,
    Pattern = 6,
    Eraser = 7
};

} // namespace Coloring1::Coloring::Tools
