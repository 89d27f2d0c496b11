#pragma once
// Button: raises onClick when tapped while interactable (a press that turned into a drag does not click).

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace Platform::UI {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    // A click from code, under the same conditions as a tap.
    void Press();
};

} // namespace Platform::UI
