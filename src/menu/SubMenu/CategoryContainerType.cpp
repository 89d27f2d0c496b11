/*
 * Gives a block its width, from a preset rect or the one Awake finds on its object, else 0.
 */
#include "menu/SubMenu/CategoryContainerType.h"

#include "platform/ui/RectTransform.h"

namespace Coloring1::Menu::SubMenu {

void CategoryContainerType::Awake() {
    if (!_rect) {
        _rect = &Platform::UI::RectTransform::Of(sceneObject());
    }
}

float CategoryContainerType::Width() const {
    return _rect ? _rect->rect().width : 0;
}

} // namespace Coloring1::Menu::SubMenu
