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
    std::shared_ptr<Platform::Sprite> _glowIcon; // the page's icon; read from the page when not set

protected:
    void Start() override;
};

} // namespace Coloring1::Menu::SubMenu
