/*
 * Wraps the plain icon in a sprite it keeps, shown on the preset image or else the button's
 * target, and releases it when the pictures are given up.
 */
#include "menu/SubMenu/GlowIconController.h"

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

namespace Coloring1::Menu::SubMenu {

void GlowIconController::ShowPlain(const std::shared_ptr<Platform::Texture2D>& texture, bool) {
    _glowIcon = Platform::Sprite::Create(texture);
    if (auto* image = _icon ? _icon : TargetImage()) {
        image->SetSprite(_glowIcon);
    }
}

void GlowIconController::ForgetPictures() {
    _glowIcon.reset();
}

} // namespace Coloring1::Menu::SubMenu
