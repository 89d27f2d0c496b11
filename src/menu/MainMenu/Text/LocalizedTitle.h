#pragma once
// LocalizedTitle: keeps the text mesh on its object in the current language.

#include "platform/core/Component.h"
#include "platform/device/localization/LocalizedString.h"

#include <memory>
#include <string>

namespace Coloring1::Menu::MainMenu::Text {

class LocalizedTitle : public Platform::Component {
public:
    Platform::LocalizedString _key;

protected:
    void Awake() override;

private:
    std::unique_ptr<Platform::LocalizedText> _text;
};

} // namespace Coloring1::Menu::MainMenu::Text
