/*
 * Holds one size for the whole program, 1920 by 1080 until set.
 */
#include "platform/ui/UiScreen.h"

namespace Platform::UI {

namespace {
Vector2 s_size{1920, 1080};
}

Vector2 UiScreen::Size() {
    return s_size;
}

void UiScreen::SetSize(Vector2 size) {
    s_size = size;
}

} // namespace Platform::UI
