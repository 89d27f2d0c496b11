/*
 * Keeps hover, press and selection flags up to date from pointer and selection events and shows
 * the resulting state as a tint or a scale. Handlers change their flag and then ask for a new
 * evaluation; currentSelectionState ranks the flags and DoStateTransition displays a state.
 * Selection itself is requested from the EventSystem, and _selected changes only in OnSelect and
 * OnDeselect.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace Platform::UI {

void Selectable::Awake() {
    // Scale transitions start from this stored value, so repeated presses do not compound. A scale
    // set elsewhere later is overwritten by the next Scale transition.
    _baseScale = transform().LocalScale();
    if (!_targetGraphic) {
        _targetGraphic = GetComponent<Graphic>();
    }
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _targetGraphic = graphic;
    EvaluateAndTransition(true);
}

void Selectable::SetInteractable(bool value) {
    if (value == _interactable) {
        return;
    }
    _interactable = value;
    if (!value) {
        // The flags are settled before the selection is cleared, so code that runs during the
        // deselection already finds this object not interactable.
        _pressed = false;
        if (EventSystem::current().currentSelectedGameObject() == &sceneObject()) {
            EventSystem::current().SetSelectedGameObject(nullptr);
        }
    }
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled();
}

SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    // The order decides when several flags are set: pressed while hovered gives Pressed, and a
    // selected object under the pointer gives Selected, not Highlighted.
    if (_pressed) {
        return SelectionState::Pressed;
    }
    if (_selected) {
        return SelectionState::Selected;
    }
    if (_hovered) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (IsInteractable()) {
        EventSystem::current().SetSelectedGameObject(&sceneObject());
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) {
        return;
    }
    Select();
    _pressed = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared even when not interactable, so a press cannot outlast its release.
    _pressed = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _hovered = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _hovered = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
    _selected = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
    _selected = false;
    EvaluateAndTransition();
}

void Selectable::OnEnable() {
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    _pressed = false;
    _hovered = false;
    // Stopped before the base scale is put back, or a running tween could overwrite it. Normal is
    // passed outright because currentSelectionState reports Disabled for an inactive component.
    _scaleTween.Kill();
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition == Transition::ColorTint) {
        Graphic* graphic = _targetGraphic.Get();
        if (!graphic) {
            return;
        }
        Color tint = colors.normalColor;
        switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            tint = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            break;
        case SelectionState::Selected:
            tint = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            break;
        }
        graphic->CrossFadeColor(tint * colors.colorMultiplier, instant ? 0 : colors.fadeDuration, true, true);
    } else if (transition == Transition::Scale) {
        // Only Pressed alters the scale: base 2 with pressedScale 0.9 aims at 1.8, and the other
        // states return to 2.
        Vector3 target = state == SelectionState::Pressed ? _baseScale * pressedScale : _baseScale;
        // Two tweens must not write the same scale at once.
        _scaleTween.Kill();
        if (instant || scaleDuration <= 0 || !IsActiveAndEnabled()) {
            transform().SetLocalScale(target);
            return;
        }
        Transform* t = &transform();
        // The getter reads the live scale, so a release halfway through a press animates back from
        // where it stands.
        _scaleTween = Tween::To<Vector3>(
                          sceneObject(), [t] { return t->LocalScale(); }, [t](Vector3 s) { t->SetLocalScale(s); },
                          target, scaleDuration)
                          .SetUnscaledTime(true);
    }
}

} // namespace Platform::UI
