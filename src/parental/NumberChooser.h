#pragma once
// NumberChooser: a digit button of the number gate. A click raises OnNumberClicked with its digit.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Platform::UI {
class Button;
}

namespace Coloring1::Menu::ParentalGate {

class NumberChooser : public Platform::Component {
public:
    static inline Platform::Event<int> OnNumberClicked;

    int _number = 1; // 1..9, scene-set

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();

    Platform::Ref<Platform::UI::Button> _button;
};

} // namespace Coloring1::Menu::ParentalGate
