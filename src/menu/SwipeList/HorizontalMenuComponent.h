#pragma once
// A swipe-list box that moves along x and rides the arc in y.

#include "menu/SwipeList/BaseMenuComponent.h"

namespace Coloring1::Menu::MainMenu::Component {

class HorizontalMenuComponent : public BaseMenuComponent {
public:
    void InitialPosition() override;
    void UpdateState(Platform::Vector3 deltaPosition) override;
    void CalculateOneDimensionPosition() override;
    void CheckOneDimensionBoundary() override;
};

} // namespace Coloring1::Menu::MainMenu::Component
