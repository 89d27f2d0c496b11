#pragma once
// MainMenuImageTouchSwitcher: the menu's full-screen touch blocker. It blocks from the start (as the scene
// sets it) until the start effect completes, again from the moment a category is chosen, and lets touches
// through when the parental gate closes.

#include "shell/Touch/ImageTouchSwitcher.h"

namespace Coloring1::Menu::MainMenu {

class MainMenuImageTouchSwitcher : public Common::Touch::ImageTouchSwitcher {
public:
    // True while touches are caught (keys and the wheel follow it too).
    bool IsBlocking() const;

protected:
    void AddListener() override;
    void RemoveListener() override;
};

} // namespace Coloring1::Menu::MainMenu
