#pragma once
// GlowIconController: a glow page's icon always shows the page's own glow icon; a glow page keeps no
// saved picture worth showing.

#include "menu/SubMenu/IconController.h"

namespace Platform {
class Sprite;
}

namespace Coloring1::Menu::SubMenu {

class GlowIconController : public IconController {
public:
    Platform::UI::Image* _icon = nullptr;
    std::shared_ptr<Platform::Sprite> _glowIcon; // the page's icon, while it is held

protected:
    bool ShowsSaved() const override { return false; }
    void ShowPlain(const std::shared_ptr<Platform::Texture2D>& texture, bool colored) override;
    void ForgetPictures() override;
};

} // namespace Coloring1::Menu::SubMenu
