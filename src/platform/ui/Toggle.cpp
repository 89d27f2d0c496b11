/*
 * Keeps an on/off value, the alpha of its mark and its group in step. Taps and the public setters
 * end in Set, which lets the group overrule the value before the mark fades and the event is
 * raised. The group holds the toggle only while it is enabled, so enabling registers it and
 * disabling takes it out.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace Platform::UI {

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = graphic;
    ShowMark(true);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (auto* old = _group.Get()) {
        old->UnregisterToggle(*this);
    }
    _group = group;
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (_isOn) {
            group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (auto* group = _group.Get()) {
        group->RegisterToggle(*this);
    }
    ShowMark(true);
}

void Toggle::OnDisable() {
    if (auto* group = _group.Get()) {
        group->UnregisterToggle(*this);
    }
    Selectable::OnDisable();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) {
        SetIsOn(!_isOn);
    }
}

void Toggle::Set(bool value, bool notify) {
    bool before = _isOn;
    _isOn = value;
    ToggleGroup* group = _group.Get();
    if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // _isOn is already the new value here: switching off the only toggle on makes AnyTogglesOn
        // false, so it goes back to true, equals `before`, and no event follows.
        if (_isOn || (!group->AnyTogglesOn() && !group->allowSwitchOff)) {
            _isOn = true;
            group->NotifyToggleOn(*this, notify);
        }
    }
    if (_isOn == before) {
        return;
    }
    ShowMark(toggleTransition == ToggleTransition::None);
    if (notify) {
        onValueChanged.Invoke(_isOn);
    }
}

void Toggle::ShowMark(bool instant) {
    if (auto* mark = _graphic.Get()) {
        mark->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
    }
}

} // namespace Platform::UI
