/*
 * Ties two buttons to the pop-up's active state while the component is enabled. OnEnable and
 * OnDisable must name the same listeners, or a disabled component would go on answering clicks and
 * re-enabling would add them twice.
 */
#include "parental/Language/LanguagePopupOpener.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace Corvelle::ParentalZone::UI {

void LanguagePopupOpener::OnEnable() {
    if (auto* button = _button.Get()) {
        button->onClick.AddListener(this, &LanguagePopupOpener::Open);
    }
    if (auto* close = _closeButton.Get()) {
        close->onClick.AddListener(this, &LanguagePopupOpener::Close);
    }
}

void LanguagePopupOpener::OnDisable() {
    // Looked up anew, since the button may be gone by now; then there is nothing to remove.
    if (auto* button = _button.Get()) {
        button->onClick.RemoveListener(this, &LanguagePopupOpener::Open);
    }
    if (auto* close = _closeButton.Get()) {
        close->onClick.RemoveListener(this, &LanguagePopupOpener::Close);
    }
}

void LanguagePopupOpener::Open() {
    if (auto* popup = _popup.Get()) {
        popup->SetActive(true);
    }
}

void LanguagePopupOpener::Close() {
    if (auto* popup = _popup.Get()) {
        popup->SetActive(false);
    }
}

} // namespace Corvelle::ParentalZone::UI
