#pragma once
// BackKeyHandler: holds the back key while its component is enabled (pushed on OnEnable, popped on
// OnDisable, so also when its object is switched off or destroyed). Set `onBack`, or derive and
// override OnBack. See BackKey.h for who hears the key.

#include "platform/core/Component.h"
#include "platform/input/BackKey.h"

#include <functional>

namespace Platform {

class BackKeyHandler : public Component {
public:
    // Scene-set: what the key does while this holds it; nothing when empty (the key is still taken, so a
    // gate or dialog can keep it from the screen below).
    std::function<void()> onBack;

    bool HoldsBackKey() const { return _back.IsPushed(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnBack();

private:
    BackKey::Handle _back;
};

} // namespace Platform
