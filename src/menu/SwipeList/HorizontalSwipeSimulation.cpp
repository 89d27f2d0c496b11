/*
 * Gives the swipe list its x-axis rules: wheel direction, fast-swipe test, centring and the stop
 * at the ends. The stop reuses the centring distance and reads the hidden-box counts that the
 * boxes keep.
 */
#include "menu/SwipeList/HorizontalSwipeSimulation.h"

#include "menu/SwipeList/BaseMenuComponent.h"

#include "platform/core/SceneObject.h"

#include <cmath>

namespace Coloring1::Menu::MainMenu {

void HorizontalSwipeSimulation::HandleScrollDelta(Platform::Vector2 scrollDelta) {
    if (scrollDelta.y > 0) {
        MoveOneUnitDown();
    } else if (scrollDelta.y < 0) {
        MoveOneUnitUp();
    }
}

bool HorizontalSwipeSimulation::IsFastSliding(int frames, Platform::Vector3 distance) {
    return frames < MAX_NUMBER_OF_SLIDE_FRAME_DURATION && std::abs(distance.x) > 2 * CanvasCenterPointPosition.x / 3;
}

Platform::Vector3 HorizontalSwipeSimulation::FindDeltaPositionToCenter() {
    Boxes::BaseMenuComponent* nearest = nullptr;
    float nearestDistance = 0;
    for (auto* box : menuComponents) {
        // Hidden boxes lie past the ends of a finite list, so centring one would leave the middle
        // empty.
        if (!box || !box->sceneObject().ActiveSelf()) {
            continue;
        }
        float distance = std::abs(box->transform().LocalPosition().x);
        if (!nearest || distance < nearestDistance) {
            nearest = box;
            nearestDistance = distance;
        }
    }
    return nearest ? Platform::Vector3{-nearest->transform().LocalPosition().x, 0, 0} : Platform::Vector3{};
}

void HorizontalSwipeSimulation::StopListWhenReachEnd() {
    const float toCentre = FindDeltaPositionToCenter().x;
    // Of five boxes, two hidden at the upper end mean content 0 is in the middle; a further move
    // to the right is then cut to the centring distance.
    if ((numberOfUpperDisabledBoxes >= maxNumberOfDisabledBoxes && slidingDistanceLeft.x > 0) ||
        (numberOfLowerDisabledBoxes >= maxNumberOfDisabledBoxes && slidingDistanceLeft.x < 0)) {
        slidingDistanceLeft.x = toCentre;
    }
}

} // namespace Coloring1::Menu::MainMenu
