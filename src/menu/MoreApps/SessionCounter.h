#pragma once
// SessionCounter: counts one session at its first frame. The splash screen carries it: a session is one
// start of the app.

#include "platform/core/Component.h"

namespace Coloring1::Menu::MainMenu::MoreApps {

class SessionCounter : public Platform::Component {
protected:
    void Start() override;
};

} // namespace Coloring1::Menu::MainMenu::MoreApps
