/*
 * Finds the toggle once in Awake, then subscribes OnToggle on enabling and unsubscribes on
 * disabling, so changes made while disabled are not delivered later. Without a toggle, both steps
 * do nothing.
 */
#include "platform/ui/ToggleListener.h"

#include "platform/core/Log.h"
#include "platform/ui/Toggle.h"

#include <string>

namespace Platform::UI {

void ToggleListener::Awake() {
    _toggle = GetComponent<Toggle>();
    if (!_toggle) {
        Log::Error(std::string(_name) + " needs a Toggle on its object", this);
    }
}

void ToggleListener::OnEnable() {
    if (_toggle) {
        _toggle->onValueChanged.AddListener(this, &ToggleListener::OnToggle);
    }
}

void ToggleListener::OnDisable() {
    if (_toggle) {
        _toggle->onValueChanged.RemoveListener(this, &ToggleListener::OnToggle);
    }
}

} // namespace Platform::UI
