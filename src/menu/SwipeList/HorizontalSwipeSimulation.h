#pragma once
// The swipe list along x.

#include "menu/SwipeList/BaseSwipeSimulation.h"

namespace Coloring1::Menu::MainMenu {

class HorizontalSwipeSimulation : public BaseSwipeSimulation {
public:
    // Wheel away from the user moves the list one unit to the left, towards the user one to the right.
    void HandleScrollDelta(Platform::Vector2 scrollDelta) override;
    // At most 14 drag events and more than a third of the canvas width.
    bool IsFastSliding(int frames, Platform::Vector3 distance) override;
    // What brings the active box nearest to the centre there (ties: the lower index); zero without one.
    Platform::Vector3 FindDeltaPositionToCenter() override;
    // At the first or last content a glide that would run past it stops with the nearest box centred.
    void StopListWhenReachEnd() override;
};

} // namespace Coloring1::Menu::MainMenu
