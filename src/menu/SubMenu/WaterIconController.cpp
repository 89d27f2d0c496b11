/*
 * Wraps an uncolored page's texture in a sprite at its own pixel density and leaves other cases to
 * the base class.
 */
#include "menu/SubMenu/WaterIconController.h"

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

namespace Coloring1::Menu::SubMenu {

void WaterIconController::ShowPlain(const std::shared_ptr<Platform::Texture2D>& texture, bool colored) {
    // Held even when the base class does the drawing, until ForgetPictures drops it.
    _graySprite = texture;
    auto* image = TargetImage();
    if (image && !colored && Page && !Page->Name().empty()) {
        image->SetSprite(Platform::Sprite::Create(_graySprite, GRAY_PIXELS_PER_UNIT));
        return;
    }
    IconController::ShowPlain(texture, colored);
}

void WaterIconController::ForgetPictures() {
    _graySprite.reset();
}

} // namespace Coloring1::Menu::SubMenu
