/*
 * Moves a box along x, changes its end when it passes a mark, then sets its height on the arc and
 * its size. The end change comes first, since arc and size depend on the final x.
 */
#include "menu/SwipeList/HorizontalMenuComponent.h"

#include "menu/SwipeList/BaseSwipeSimulation.h"

#include <cmath>
#include <numbers>

namespace Coloring1::Menu::MainMenu::Component {

void HorizontalMenuComponent::InitialPosition() {
    const int count = static_cast<int>(swipeSimulation->menuComponents.size());
    float x = unitPosition.x * static_cast<float>(listBoxID - count / 2);
    // Four boxes start at -2.5, -1.5, -0.5 and 0.5 units; UpdateState below then moves box 0, past
    // the mark at -2.2, to 1.5.
    if (count % 2 == 0) {
        x -= unitPosition.x * 0.5f;
    }
    SetLocalPosition({x, 0, 0});
    CalculateOneDimensionPosition();
    UpdateState({});
}

void HorizontalMenuComponent::UpdateState(Platform::Vector3 deltaPosition) {
    auto position = LocalPosition();
    position.x += deltaPosition.x;
    SetLocalPosition(position);
    CheckOneDimensionBoundary();
    CalculateOneDimensionPosition();
    float coefficient = GetPositionRelativeToCenterCoefficent(upperBoundPosition.x, LocalPosition().x);
    OnClosestCoefficientChange.Invoke(coefficient);
    UpdateSize(coefficient);
}

void HorizontalMenuComponent::CalculateOneDimensionPosition() {
    auto position = LocalPosition();
    if (upperBoundPosition.x != 0) {
        // With an adjustment of -0.7 the factor is 0.3 at the centre and -0.7 at the bound.
        position.y = maxCurvePosition.y *
                     (cosValueAdjust + std::cos(position.x / upperBoundPosition.x * std::numbers::pi_v<float> / 2));
    }
    SetLocalPosition(position);
}

void HorizontalMenuComponent::CheckOneDimensionBoundary() {
    auto position = LocalPosition();
    if (position.x < changeSideLowerBoundPos.x) {
        // The jump is one unit per box: of five, a box at -2.8 lands at 2.2.
        position.x += upperBoundPosition.x - unitPosition.x - lowerBoundPosition.x;
        SetLocalPosition(position);
        UpdateToNextContent();
    } else if (position.x > changeSideUpperBoundPos.x) {
        position.x += lowerBoundPosition.x + unitPosition.x - upperBoundPosition.x;
        SetLocalPosition(position);
        UpdateToLastContent();
    }
}

} // namespace Coloring1::Menu::MainMenu::Component
