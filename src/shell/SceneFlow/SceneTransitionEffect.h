#pragma once

#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

namespace Platform::UI {
class Image;
}

namespace Coloring1::Common {

// Fades to the splash image, then goes back one screen in the build order.
class SceneTransitionEffect : public Platform::Component {
public:
    Platform::UI::Image* _splashImage = nullptr; // full screen
    float _duration = 0.5f;

    virtual void MakeTransition();
    virtual void InvokeLoadingPreviousScene();

private:
    Platform::Tween _splashImageTweener;
};

} // namespace Coloring1::Common
