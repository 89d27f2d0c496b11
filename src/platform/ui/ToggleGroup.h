#pragma once
// ToggleGroup: at most one of its toggles is on; with `allowSwitchOff` off, one always is. The state is
// made valid when the group starts (after the toggles of its scene registered): of several toggles on
// only the first stays on, and with none on the first is switched on.

#include "platform/core/Component.h"

#include <vector>

namespace Platform::UI {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    // Switches every toggle off, whatever `allowSwitchOff` says.
    void SetAllTogglesOff(bool sendCallback = true);
    // Switches the others off (called by a toggle that went on).
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // With switching off not allowed: one toggle on when none is.
    void EnsureValidState();

protected:
    void Start() override { EnsureValidState(); }

private:
    std::vector<Toggle*> _toggles;
    // NotifyToggleOn's copy of the toggles, kept so that switching tools allocates nothing.
    std::vector<Toggle*> _notifying;
    int _notifyDepth = 0;
};

} // namespace Platform::UI
