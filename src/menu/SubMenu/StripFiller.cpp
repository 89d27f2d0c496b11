/*
 * Runs up to twelve queued makers per update, each moved out first so that one calling Add can't
 * disturb itself.
 */
#include "menu/SubMenu/StripFiller.h"

namespace Coloring1::Menu::SubMenu {

void StripFiller::Update() {
    for (int made = 0; made < ICONS_PER_FRAME && _next < _waiting.size(); ++made) {
        auto make = std::move(_waiting[_next++]);
        make();
    }
    if (Done()) {
        _waiting.clear();
        _waiting.shrink_to_fit();
        _next = 0;
    }
}

} // namespace Coloring1::Menu::SubMenu
