/*
 * Listens to Screen::sizeChanged only while enabled, and refreshes on enabling because changes
 * made while it was disabled went unheard.
 */
#include "platform/render/ScreenSizeFollower.h"

#include "platform/render/Screen.h"

namespace Platform {

void ScreenSizeFollower::OnEnable() {
    Screen::sizeChanged.AddListener(this, &ScreenSizeFollower::OnSizeChanged);
    Refresh();
}

void ScreenSizeFollower::OnDisable() {
    Screen::sizeChanged.RemoveListener(this, &ScreenSizeFollower::OnSizeChanged);
}

void ScreenSizeFollower::OnSizeChanged(int, int) {
    Refresh();
}

} // namespace Platform
