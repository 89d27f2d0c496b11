/*
 * Finds the button on its own object, listens to it while enabled and passes its digit to a static
 * event, so one listener hears the clicks of all such buttons.
 */
#include "parental/NumberChooser.h"

#include "platform/ui/Button.h"

namespace Coloring1::Menu::ParentalGate {

void NumberChooser::Awake() {
    _button = GetComponent<Platform::UI::Button>();
}

void NumberChooser::OnEnable() {
    if (auto* button = _button.Get()) {
        button->onClick.AddListener(this, &NumberChooser::OnClick);
    }
}

void NumberChooser::OnDisable() {
    if (auto* button = _button.Get()) {
        button->onClick.RemoveListener(this, &NumberChooser::OnClick);
    }
}

void NumberChooser::OnClick() {
    OnNumberClicked.Invoke(_number);
}

} // namespace Coloring1::Menu::ParentalGate
