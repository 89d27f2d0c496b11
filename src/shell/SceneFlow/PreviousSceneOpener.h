#pragma once

#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

namespace Platform::UI {
class Image;
}

namespace Coloring1::Common {

// The sub-menu's way back: a white screen fades in, then the main menu loads through the loader. The fade
// is still running when the change of scene starts.
class PreviousSceneOpener : public Platform::Component {
public:
    Platform::UI::Image* _whiteImage = nullptr; // full screen, hidden until used
    float _duration = 0.5f;

    void CloseScene();

private:
    Platform::Routine CloseSceneRoutine();
    Platform::Tween _whiteImageTweener;
};

} // namespace Coloring1::Common
