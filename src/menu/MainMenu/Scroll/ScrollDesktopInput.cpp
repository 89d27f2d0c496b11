#include "menu/MainMenu/Scroll/ScrollDesktopInput.h"

#include "platform/core/SceneObject.h"
#include "platform/device/RateDialog.h"
#include "platform/input/Input.h"

namespace Coloring1::Menu::MainMenu::Scroll {

using Platform::Input;
using Platform::KeyCode;
using Place = ScrollComponentClickHandler::ComponentPosition;

void ScrollDesktopInput::Update() {
    if (auto* blocker = _touchSwitcher.Get(); blocker && blocker->IsBlocking()) {
        return;
    }
    // The rate dialog is modal: keys and the wheel must not turn or open the carousel behind it.
    if (Platform::RateDialog::IsOpen()) {
        return;
    }
    Platform::Vector2 wheel = Input::mouseScrollDelta();
    // Wheel away from the user, or to the left, shows the card on the left.
    float turn = wheel.y != 0 ? wheel.y : -wheel.x;
    if (Input::GetKeyDown(KeyCode::LeftArrow) || turn > 0) {
        Press(Place::Left);
    } else if (Input::GetKeyDown(KeyCode::RightArrow) || turn < 0) {
        Press(Place::Right);
    } else if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) {
        Press(Place::Center);
    }
}

void ScrollDesktopInput::Press(Place place) {
    auto* list = _componentsList.Get();
    if (!list) {
        return;
    }
    for (auto* card : list->GetComponentsInArea(10)) {
        auto* handler = card->GetComponent<ScrollComponentClickHandler>();
        if (handler && handler->FindPosition() == place) {
            handler->OnClick();
            return;
        }
    }
}

} // namespace Coloring1::Menu::MainMenu::Scroll
