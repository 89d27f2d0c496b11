#pragma once
// ScreenSizeFollower: a component laid out from the screen's size. Refresh() runs when it is enabled and
// again whenever the window changes size; a subclass that overrides OnEnable or OnDisable calls these.

#include "platform/core/Component.h"

namespace Platform {

class ScreenSizeFollower : public Component {
public:
    virtual void Refresh() = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSizeChanged(int width, int height);
};

} // namespace Platform
