/*
 * Requests landscape-left on enable unless the screen already has it.
 */
#include "shell/SceneFlow/ScreenOrientationSetter.h"

#include "platform/core/Log.h"

namespace Coloring1::Common {

void ScreenOrientationSetter::OnEnable() {
    using Platform::Screen;
    using Platform::ScreenOrientation;
    if (Screen::orientation() == ScreenOrientation::LandscapeLeft) {
        return;
    }
    // Whatever the field held before, landscape-left is what gets stored and requested.
    _targetScreenOrientation = ScreenOrientation::LandscapeLeft;
    Platform::Log::Info("Screen orientation set to landscape-left");
    Screen::SetOrientation(_targetScreenOrientation);
}

} // namespace Coloring1::Common
