#pragma once
// A swipe-list box that moves along y (content 0 at the top) and rides the arc in x. No simulation moves
// lists along y yet; one would centre, test fast swipes and stop at the ends on y.

#include "menu/SwipeList/BaseMenuComponent.h"

namespace Coloring1::Menu::MainMenu::Component {

class VerticalMenuComponent : public BaseMenuComponent {
public:
    void InitialPosition() override;
    void UpdateState(Platform::Vector3 deltaPosition) override;
    void CalculateOneDimensionPosition() override;
    void CheckOneDimensionBoundary() override;
};

} // namespace Coloring1::Menu::MainMenu::Component
