#pragma once
// ScrollDesktopInput: the carousel on a desktop. The mouse wheel and the Left/Right keys press the side card
// on that side, and Enter (or Space) presses the middle card, exactly as a tap would: a card between places
// ignores them, and nothing answers while the touch blocker blocks.

#include "menu/MainMenu/MainMenuImageTouchSwitcher.h"
#include "menu/MainMenu/Scroll/ScrollComponentClickHandler.h"
#include "menu/MainMenu/Scroll/ScrollList.h"

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Coloring1::Menu::MainMenu::Scroll {

class ScrollDesktopInput : public Platform::Component {
public:
    Platform::Ref<ScrollList> _componentsList;
    Platform::Ref<MainMenuImageTouchSwitcher> _touchSwitcher;

    // Presses the card at `place` if one stands there.
    void Press(ScrollComponentClickHandler::ComponentPosition place);

protected:
    void Update() override;
};

} // namespace Coloring1::Menu::MainMenu::Scroll
