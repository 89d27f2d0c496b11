#pragma once
// BaseMenuComponent: one box of a swipe list. It rides a cosine arc, grows towards the centre, and takes
// the next or the previous content when it jumps from one end of the ring to the other.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"

namespace Platform::UI {
class Text;
}

namespace Coloring1::Menu::MainMenu {
class BaseSwipeSimulation;
}

namespace Coloring1::Menu::MainMenu::Component {

class BaseMenuComponentsContainer;

class BaseMenuComponent : public Platform::Component {
public:
    Platform::UI::Text* content = nullptr; // shows the container's text for the box's content
    int listBoxID = 0;
    BaseMenuComponent* lastComponent = nullptr;
    BaseMenuComponent* nextComponent = nullptr;
    BaseSwipeSimulation* swipeSimulation = nullptr;
    Platform::Vector2 maxCurvePosition{};
    Platform::Vector2 unitPosition{};
    Platform::Vector2 lowerBoundPosition{};
    Platform::Vector2 upperBoundPosition{};
    Platform::Vector2 changeSideLowerBoundPos{};
    Platform::Vector2 changeSideUpperBoundPos{};
    float cosValueAdjust = 0;
    Platform::Event<float> OnClosestCoefficientChange;

    virtual void InitialPosition() = 0;
    virtual void UpdateState(Platform::Vector3 deltaPosition) = 0;
    virtual void CalculateOneDimensionPosition() = 0;
    virtual void CheckOneDimensionBoundary() = 0;

    int GetCurrentContentID() const { return _contentID; }
    // 1 at the centre, falling to 0 at `smallestAt` and beyond; 0 when smallestAt is 0.
    static float GetPositionRelativeToCenterCoefficent(float smallestAt, float value);
    void UpdateSize(float coefficient);
    // After a jump to the left (top) end: the content before the neighbour's.
    void UpdateToLastContent();
    // After a jump to the right (bottom) end: the content after the neighbour's.
    void UpdateToNextContent();
    void InitialContent();
    void AddClickEvent();

protected:
    void Start() override;

    // The box's place along the list in canvas units.
    Platform::Vector3 LocalPosition() const;
    void SetLocalPosition(Platform::Vector3 position);

    BaseMenuComponentsContainer* _container = nullptr;
    int _contentID = 0;
    Platform::Vector3 _initialLocalScale{1, 1, 1};

private:
    void ShowContent();
    int Length() const;
    bool _started = false;
    // Ring places the box moved through while it was placed at start (an even box count moves box 0).
    int _startSlotShift = 0;
};

} // namespace Coloring1::Menu::MainMenu::Component
