/*
 * Pointer clicks and clicks from code both go through Press, which checks interactability.
 */
#include "platform/ui/Button.h"

namespace Platform::UI {

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

} // namespace Platform::UI
