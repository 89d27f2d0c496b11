#pragma once
// Toggle: an on/off control. A tap flips it; `graphic` (the check mark) shows while on.
//
// onValueChanged is raised only when the value really changes, from a tap or from code. In a group,
// switching one on switches the others off; the one that is on cannot be switched off by a tap or by
// code unless the group allows switching off (ToggleGroup::SetAllTogglesOff always can).

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace Platform::UI {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    enum class ToggleTransition { None, Fade };

    Event<bool> onValueChanged;
    ToggleTransition toggleTransition = ToggleTransition::Fade;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    Graphic* graphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowMark(bool instant);

    bool _isOn = false;
    Ref<Graphic> _graphic;
    Ref<ToggleGroup> _group;
};

} // namespace Platform::UI
