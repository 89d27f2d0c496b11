/*
 * Switches multi-touch off on the current event system when the component awakes.
 */
#include "shell/Common/MultiTouch.h"

#include "platform/ui/EventSystem.h"

namespace Coloring1::Common {

void MultiTouch::Awake() {
    Platform::UI::EventSystem::current().multiTouchEnabled = false;
}

} // namespace Coloring1::Common
