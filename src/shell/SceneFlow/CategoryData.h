#pragma once

#include "shell/Types/CategoryType.h"

namespace Coloring1::Menu {

// The menu category in use; written by the main menu and the sub-menu, never stored.
class CategoryData {
public:
    static inline CategoryType categoryType = CategoryType::Animals;
};

} // namespace Coloring1::Menu
