/*
 * Moves one card along x and turns its closeness to the middle into a scale.
 */
#include "menu/MainMenu/Scroll/ScrollComponentState.h"

namespace Coloring1::Menu::MainMenu::Scroll {

float ScrollComponentState::Position() const {
    return rectTransform().anchoredPosition().x;
}

void ScrollComponentState::SetPosition(float x) {
    rectTransform().SetAnchoredPositionX(x);
}

void ScrollComponentState::ApplyCloseness(float p) {
    // Listeners run before the new scale is set. With initialScale 1 and deltaScale 2, a closeness
    // of 0.5 gives a scale of 2.
    OnPercentageOfPositionRelativeToCenterChange.Invoke(p);
    float scale = initialScale + p * deltaScale;
    Platform::Vector3 local = transform().LocalScale();
    transform().SetLocalScale({scale, scale, local.z});
}

} // namespace Coloring1::Menu::MainMenu::Scroll
