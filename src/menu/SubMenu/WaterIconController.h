#pragma once
// WaterIconController: a water page never colored shows its grey placeholder; once colored, the child's
// picture.

#include "menu/SubMenu/IconController.h"

namespace Platform {
class Texture;
}

namespace Coloring1::Menu::SubMenu {

class WaterIconController : public IconController {
public:
    std::shared_ptr<Platform::Texture> _graySprite; // the page's own grey icon, while it is held
    static constexpr float GRAY_PIXELS_PER_UNIT = 4;

protected:
    void ShowPlain(const std::shared_ptr<Platform::Texture2D>& texture, bool colored) override;
    void ForgetPictures() override;
};

} // namespace Coloring1::Menu::SubMenu
