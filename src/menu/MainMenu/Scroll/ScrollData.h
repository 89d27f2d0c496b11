#pragma once

namespace Coloring1::Menu::MainMenu::Scroll {

// The card spacing of the carousel: half the canvas width in whole units. Written once when the area is
// laid out at scene start, read by every part of the carousel.
class ScrollData {
public:
    static inline int gap = 0;
};

} // namespace Coloring1::Menu::MainMenu::Scroll
