#include "menu/SubMenu/WaterIconController.h"

#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace Coloring1::Menu::SubMenu {

void WaterIconController::Start() {
    IconController::Start();
    _image = GetComponent<Platform::UI::Image>();
    if (_image && _graySprite && SavedIconPath().empty() && Page && !Page->Name().empty()) {
        _image->SetSprite(Platform::Sprite::Create(_graySprite, GRAY_PIXELS_PER_UNIT));
    }
}

} // namespace Coloring1::Menu::SubMenu
