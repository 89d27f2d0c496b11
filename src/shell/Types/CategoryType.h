#pragma once

namespace Coloring1::Menu {

// The menu categories; 6 and 8 are not used.
enum class CategoryType : int {
    Christmas = 0,
    Halloween = 1,
    Transport = 2,
    Robots = 3,
    Animals = 4,
    Dinosaurs = 5,
    PaintByNumber = 7,
    WaterColoring = 9,
    Dolls = 10,
    Alphabet = 11,
    Numbers = 12,
};

} // namespace Coloring1::Menu
