#pragma once
// ToggleListener: a component that answers the toggle on its own object. OnToggle(isOn) runs at each change
// of the toggle while the component is enabled; an object without a toggle gets an error line naming the
// component. A subclass that overrides Awake, OnEnable or OnDisable calls these.

#include "platform/core/Component.h"

namespace Platform::UI {

class Toggle;

class ToggleListener : public Component {
public:
    Toggle* toggle() const { return _toggle; }

protected:
    explicit ToggleListener(const char* name) : _name(name) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnToggle(bool isOn) = 0;

private:
    const char* _name;
    Toggle* _toggle = nullptr;
};

} // namespace Platform::UI
