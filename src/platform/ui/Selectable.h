#pragma once
// Selectable: base of the controls (button, toggle, slider, input field). It follows the pointer over,
// pressing and leaving it, and shows its state through its transition: a color tint of the target graphic
// (cross-faded, so the graphic's own color stays), or a scale of its object.
//
// A control that is not interactable takes no press, shows the disabled state and drops a press it had;
// a control switched off forgets its pointer state.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventHandlers.h"

namespace Platform::UI {

class Graphic;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint, Scale };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // Scale transition: the object's scale while pressed, relative to its scale when created.
    float pressedScale = 0.9f;
    float scaleDuration = 0.1f;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Interactable and enabled on an active object.
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    SelectionState currentSelectionState() const;
    bool IsPressed() const { return _pressed; }

    void Select();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant = false) { DoStateTransition(currentSelectionState(), instant); }

private:
    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
    bool _pressed = false;
    bool _hovered = false;
    bool _selected = false;
    Vector3 _baseScale{1, 1, 1};
    Tween _scaleTween;
};

} // namespace Platform::UI
