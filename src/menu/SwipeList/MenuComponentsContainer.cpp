/*
 * Turns a content index into decimal text; an index outside the list gives an empty string, not an
 * exception.
 */
#include "menu/SwipeList/MenuComponentsContainer.h"

namespace Coloring1::Menu::MainMenu::Component {

std::string MenuComponentsContainer::GetListContent(int index) {
    if (index < 0 || index >= GetListLength()) {
        return {};
    }
    return std::to_string(_contents[static_cast<std::size_t>(index)]);
}

} // namespace Coloring1::Menu::MainMenu::Component
