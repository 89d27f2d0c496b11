/*
 * Keeps a list of registered toggles and enforces how many may be on. A toggle that goes on calls
 * NotifyToggleOn, which switches the others off by writing their state directly, while
 * SetAllTogglesOff and EnsureValidState go through the toggles' own setters. Order of registration
 * decides which toggle counts as first.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/ui/Toggle.h"

#include <algorithm>

namespace Platform::UI {

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (auto* toggle : _toggles) {
        if (toggle->isOn()) {
            on.push_back(toggle);
        }
    }
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (auto* toggle : _toggles) {
        if (toggle->isOn()) {
            return toggle;
        }
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool allowed = allowSwitchOff;
    // Toggle::Set turns the last toggle back on while switching off is not allowed, so the flag is
    // raised for the loop and restored after it. The loop walks a copy because callbacks may
    // change _toggles.
    allowSwitchOff = true;
    auto toggles = _toggles;
    for (auto* toggle : toggles) {
        toggle->Set(false, sendCallback);
    }
    allowSwitchOff = allowed;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // The toggles as they are now: a callback may add or remove some. A call from inside a callback
    // copies them anew, so the outer loop keeps its own.
    std::vector<Toggle*> nested;
    std::vector<Toggle*>& toggles = _notifyDepth == 0 ? _notifying : nested;
    toggles.assign(_toggles.begin(), _toggles.end());
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        // Lowered by the destructor, so the depth is also right again when a listener throws.
        ~Depth() { --depth; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    } depth(_notifyDepth);
    for (auto* other : toggles) {
        // isOn is read at each step, not when copying, so a toggle that an earlier callback
        // already switched off is not reported again.
        if (other != &toggle && other->isOn()) {
            // Straight to off: going through Set would ask the group again.
            other->_isOn = false;
            other->ShowMark(other->toggleTransition == Toggle::ToggleTransition::None);
            if (sendCallback) {
                other->onValueChanged.Invoke(false);
            }
        }
    }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // SetGroup and OnEnable can both register the same toggle; it is listed once.
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end()) {
        _toggles.push_back(&toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    _toggles.erase(std::remove(_toggles.begin(), _toggles.end(), &toggle), _toggles.end());
}

void ToggleGroup::EnsureValidState() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    if (Toggle* first = GetFirstActiveToggle()) {
        // Surplus toggles go off without events, whereas switching the first one on below does
        // raise its event.
        NotifyToggleOn(*first, false);
        return;
    }
    if (!allowSwitchOff && !_toggles.empty()) {
        _toggles.front()->SetIsOn(true);
    }
}

} // namespace Platform::UI
