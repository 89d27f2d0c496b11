#pragma once
// BaseSwipeSimulation: a ring of boxes dragged sideways by a finger. A box that leaves one end comes back
// at the other with the next or the previous content, so a long or endless list runs through a few boxes.
// After a release the list glides on (five times the last step after a fast swipe) and, with
// `useAlignMiddle`, slides the nearest box to the centre. All distances are canvas units.

#include "menu/SwipeList/SwipeTypes.h"

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/PointerEventData.h"

#include <functional>
#include <vector>

namespace Platform::UI {
class Button;
class Canvas;
} // namespace Platform::UI

namespace Coloring1::Menu::MainMenu {

namespace Component {
class BaseMenuComponent;
class BaseMenuComponentsContainer;
} // namespace Component
// Inside a component class `Component` names the engine's base class.
namespace Boxes = ::Coloring1::Menu::MainMenu::Component;

class BaseSwipeSimulation : public Platform::Component,
                            public Platform::UI::IBeginDragHandler,
                            public Platform::UI::IDragHandler,
                            public Platform::UI::IEndDragHandler,
                            public Platform::UI::IScrollHandler {
public:
    static constexpr float FAST_SLIDER_FACTOR = 5.0f;
    static constexpr int MAX_NUMBER_OF_SLIDE_FRAME_DURATION = 15;

    bool useAlignMiddle = false;
    MenuComponentsListType listType = MenuComponentsListType::Loop;
    SwipeMode swipeMode = SwipeMode::Drag;
    int centeredContentID = 0;
    std::vector<Boxes::BaseMenuComponent*> menuComponents;
    Boxes::BaseMenuComponentsContainer* container = nullptr;
    std::vector<Platform::UI::Button*> componentsMovementButtons; // in Button mode: one unit up, one unit down
    float componentGapFactor = 0.624f;
    int componentSlidingFrames = 35;
    float componentSlidingSpeedFactor = 0.2f;
    float listCurvature = 0.3f;
    float positionAdjust = -0.7f;
    float centerComponentScaleRatio = 0.32f;
    MenuComponentClickEvent onComponentClick;

    Platform::Vector2 CanvasCenterPointPosition{};
    Platform::Vector2 UnitPosition{};
    Platform::Vector2 LowerBoundPosition{};
    Platform::Vector2 UpperBoundPosition{};
    int maxNumberOfDisabledBoxes = 0;
    int numberOfUpperDisabledBoxes = 0;
    int numberOfLowerDisabledBoxes = 0;
    int slidingFramesLeft = 0;
    Platform::Vector3 slidingDistanceLeft{};

    // False when the list cannot run (no contents, no spacing): it then stays idle.
    bool IsUsable() const { return _usable; }

    void OnBeginDrag(Platform::UI::PointerEventData& data) override;
    void OnDrag(Platform::UI::PointerEventData& data) override;
    void OnEndDrag(Platform::UI::PointerEventData& data) override;
    void OnScroll(Platform::UI::PointerEventData& data) override;

    virtual void HandleScrollDelta(Platform::Vector2 scrollDelta) = 0;
    virtual bool IsFastSliding(int frames, Platform::Vector3 distance) = 0;
    virtual Platform::Vector3 FindDeltaPositionToCenter() = 0;
    virtual void StopListWhenReachEnd() = 0;

    void MoveOneUnitUp();
    void MoveOneUnitDown();
    void SetUnitMove(int unit);

protected:
    void Awake() override;
    void Update() override;

    Platform::UI::Canvas* _parentCanvas = nullptr;
    std::function<void(Platform::UI::PointerEventData&, Platform::UI::PointerPhase)> _inputPositionHandler;
    Platform::Vector3 _startInputPosition{};
    Platform::Vector3 _endInputPosition{};
    Platform::Vector3 _deltaInputPosition{};
    int _numberOfInputFrames = 0;
    Platform::Vector3 _slidingDistance{};
    bool _needToAlignToCenter = false;

private:
    void InitialPositionVariables();
    void InitialInputFunction();
    void InitialRing();
    void HandleDrag(Platform::UI::PointerEventData& data, Platform::UI::PointerPhase phase);
    void SetSlidingEffect();
    void AddGlide(Platform::Vector3 distance);
    Platform::Vector3 ToCanvasUnits(Platform::Vector2 screen) const;
    bool _usable = true;
};

} // namespace Coloring1::Menu::MainMenu
