#pragma once
// How a swipe list is moved and whether it ends.

#include "platform/core/Event.h"

#include <cstdint>

namespace Coloring1::Menu::MainMenu {

enum class SwipeMode : std::uint8_t { Drag = 0, Button = 1 };
enum class MenuComponentsListType : int { Loop = 0, Finite = 1 };

// Raised with the content index of the tapped box.
using MenuComponentClickEvent = Platform::Event<int>;

} // namespace Coloring1::Menu::MainMenu
