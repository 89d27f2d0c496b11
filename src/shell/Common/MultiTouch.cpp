#include "shell/Common/MultiTouch.h"

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace Coloring1::Common {

void MultiTouch::Awake() {
    // Both layers: the UI's pointers and the touches that game code reads directly.
    Platform::UI::EventSystem::current().multiTouchEnabled = false;
    Platform::Input::SetMultiTouchEnabled(false);
}

} // namespace Coloring1::Common
