/*
 * Moves a box along y, with the arc in x. Lower box numbers start higher up, so a box that drops
 * off the bottom returns at the top with the previous content, and one that leaves the top returns
 * at the bottom with the next.
 */
#include "menu/SwipeList/VerticalMenuComponent.h"

#include "menu/SwipeList/BaseSwipeSimulation.h"

#include <cmath>
#include <numbers>

namespace Coloring1::Menu::MainMenu::Component {

void VerticalMenuComponent::InitialPosition() {
    const int count = static_cast<int>(swipeSimulation->menuComponents.size());
    float y = unitPosition.y * static_cast<float>(count / 2 - listBoxID);
    // Four boxes start at 1.5, 0.5, -0.5 and -1.5 units, inside the marks at 2.2 either side, so
    // none changes ends at the start.
    if (count % 2 == 0) {
        y -= unitPosition.y * 0.5f;
    }
    SetLocalPosition({0, y, 0});
    CalculateOneDimensionPosition(); // sizes follow with the first movement
}

void VerticalMenuComponent::UpdateState(Platform::Vector3 deltaPosition) {
    auto position = LocalPosition();
    position.y += deltaPosition.y;
    SetLocalPosition(position);
    CheckOneDimensionBoundary();
    // Follows the end change, because the arc is worked out from the final y.
    CalculateOneDimensionPosition();
    float coefficient = GetPositionRelativeToCenterCoefficent(upperBoundPosition.y, LocalPosition().y);
    OnClosestCoefficientChange.Invoke(coefficient);
    UpdateSize(coefficient);
}

void VerticalMenuComponent::CalculateOneDimensionPosition() {
    auto position = LocalPosition();
    if (upperBoundPosition.y != 0) {
        position.x = maxCurvePosition.x *
                     (cosValueAdjust + std::cos(position.y / upperBoundPosition.y * std::numbers::pi_v<float> / 2));
    }
    SetLocalPosition(position);
}

void VerticalMenuComponent::CheckOneDimensionBoundary() {
    auto position = LocalPosition();
    if (position.y < changeSideLowerBoundPos.y) {
        // Of five boxes, one at -2.8 units goes up by 5 to 2.2.
        position.y += upperBoundPosition.y - unitPosition.y - lowerBoundPosition.y;
        SetLocalPosition(position);
        UpdateToLastContent();
    } else if (position.y > changeSideUpperBoundPos.y) {
        position.y += lowerBoundPosition.y + unitPosition.y - upperBoundPosition.y;
        SetLocalPosition(position);
        UpdateToNextContent();
    }
}

} // namespace Coloring1::Menu::MainMenu::Component
