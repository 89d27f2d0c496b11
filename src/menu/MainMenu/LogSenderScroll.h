#pragma once
// LogSenderScroll: reports the chosen category to analytics ("Animals content").

#include "platform/core/Component.h"

#include <string>

namespace Coloring1::Menu::MainMenu {

class LogSenderScroll : public Platform::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Send(const std::string& categoryName);
};

} // namespace Coloring1::Menu::MainMenu
