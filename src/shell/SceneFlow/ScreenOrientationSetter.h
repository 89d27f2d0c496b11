#pragma once

#include "platform/core/Component.h"
#include "platform/render/Screen.h"

namespace Coloring1::Common {

// Locks the screen to landscape-left when enabled. On the desktop this turns a window that was made taller
// than wide back to landscape, and says so in the log.
class ScreenOrientationSetter : public Platform::Component {
public:
    Platform::ScreenOrientation _targetScreenOrientation = Platform::ScreenOrientation::LandscapeLeft;

protected:
    void OnEnable() override;
};

} // namespace Coloring1::Common
