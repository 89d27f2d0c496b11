#include "menu/SubMenu/GlowIconController.h"

#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace Coloring1::Menu::SubMenu {

void GlowIconController::Start() {
    if (!_glowIcon && Page) {
        _glowIcon = Page->LoadIconSprite();
    }
    if (_icon && _glowIcon) {
        _icon->SetSprite(_glowIcon);
    }
}

} // namespace Coloring1::Menu::SubMenu
