/*
 * Turns drags, wheel steps and button clicks into a distance and a number of frames, which Update
 * spends by moving the boxes. Awake works out the spacing and bounds, picks the input handler and
 * links the ring before the boxes read them in Start. A drag gives a one-frame step, a release a
 * glide, and AddGlide extends a glide already running. slidingDistanceLeft and slidingFramesLeft
 * carry the movement between these steps.
 */
#include "menu/SwipeList/BaseSwipeSimulation.h"

#include "menu/SwipeList/BaseMenuComponent.h"
#include "menu/SwipeList/MenuComponentsContainer.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Coloring1::Menu::MainMenu {

using Platform::Log;
using Platform::Vector2;
using Platform::Vector3;
using Platform::UI::PointerPhase;

void BaseSwipeSimulation::Awake() {
    // Set first, because InitialPositionVariables builds the bounds from it.
    maxNumberOfDisabledBoxes = static_cast<int>(menuComponents.size()) / 2;
    InitialPositionVariables();
    if (!container || container->GetListLength() <= 0) {
        Log::Error("Swipe list '" + sceneObject().Name() + "' has no contents; its boxes are hidden");
        _usable = false;
    }
    if (componentGapFactor == 0) {
        Log::Error("Swipe list '" + sceneObject().Name() + "' has no box spacing (componentGapFactor " +
                   std::to_string(componentGapFactor) + "); it stays still");
        _usable = false;
    }
    if (menuComponents.empty()) {
        Log::Error("Swipe list '" + sceneObject().Name() + "' has no boxes");
        _usable = false;
    }
    // Runs for an unusable list too: the drag callbacks call the handler unchecked, and an empty
    // std::function throws.
    InitialInputFunction();
    InitialRing();
    if (_usable && menuComponents.size() % 2 == 0) {
        SetSlidingEffect(); // a zero release: the two middle boxes stand half a unit off the centre
    }
}

void BaseSwipeSimulation::InitialPositionVariables() {
    _parentCanvas = GetComponentInParent<Platform::UI::Canvas>();
    Vector2 canvasSize{};
    if (_parentCanvas) {
        canvasSize = Platform::UI::RectTransform::Of(_parentCanvas->sceneObject()).rect().size();
    }
    CanvasCenterPointPosition = canvasSize * 0.5f;
    Platform::UI::RectTransform::Of(sceneObject()).SetSizeDelta({2 * canvasSize.x, 0.5f * canvasSize.y});
    // The gap factor is the number of units in half a canvas: a half width of 312 at 0.624 gives a
    // spacing of 500.
    UnitPosition = componentGapFactor == 0 ? Vector2{} : CanvasCenterPointPosition / componentGapFactor;
    const float m = static_cast<float>(maxNumberOfDisabledBoxes);
    // The bounds lie one unit past the outermost resting boxes: 3 units for five boxes, 2.5 for
    // four. From them a box's jump comes out as one unit per box, which keeps the spacing even.
    LowerBoundPosition = UnitPosition * -(m + 1);
    UpperBoundPosition = UnitPosition * (m + 1);
    if (menuComponents.size() % 2 == 0) {
        LowerBoundPosition += UnitPosition * 0.5f;
        UpperBoundPosition -= UnitPosition * 0.5f;
    }
}

void BaseSwipeSimulation::InitialInputFunction() {
    if (swipeMode == SwipeMode::Drag) {
        _inputPositionHandler = [this](Platform::UI::PointerEventData& data, PointerPhase phase) {
            HandleDrag(data, phase);
        };
        for (auto* button : componentsMovementButtons) {
            if (button) {
                button->sceneObject().SetActive(false);
            }
        }
        return;
    }
    _inputPositionHandler = [](Platform::UI::PointerEventData&, PointerPhase) {};
    if (!componentsMovementButtons.empty() && componentsMovementButtons[0]) {
        componentsMovementButtons[0]->onClick.AddListener([this] { MoveOneUnitUp(); });
    }
    if (componentsMovementButtons.size() > 1 && componentsMovementButtons[1]) {
        componentsMovementButtons[1]->onClick.AddListener([this] { MoveOneUnitDown(); });
    }
}

void BaseSwipeSimulation::InitialRing() {
    const std::size_t count = menuComponents.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto* box = menuComponents[i];
        if (!box) {
            continue;
        }
        box->listBoxID = static_cast<int>(i);
        // count is added before 1 is taken off so the unsigned index can't drop below zero: box 0
        // of five gets box 4.
        box->lastComponent = menuComponents[(i + count - 1) % count];
        box->nextComponent = menuComponents[(i + 1) % count];
    }
}

Vector3 BaseSwipeSimulation::ToCanvasUnits(Vector2 screen) const {
    // Screen pixels over the canvas scale: 30 pixels at a scale of 1.5 are 20 units.
    float scale = _parentCanvas ? _parentCanvas->scaleFactor() : 1;
    return {screen.x / scale, screen.y / scale, 0};
}

void BaseSwipeSimulation::OnBeginDrag(Platform::UI::PointerEventData& data) {
    _inputPositionHandler(data, PointerPhase::Began);
}

void BaseSwipeSimulation::OnDrag(Platform::UI::PointerEventData& data) {
    _inputPositionHandler(data, PointerPhase::Moved);
}

void BaseSwipeSimulation::OnEndDrag(Platform::UI::PointerEventData& data) {
    _inputPositionHandler(data, PointerPhase::Ended);
}

// Bypasses the input handler, so the wheel works in Button mode as well.
void BaseSwipeSimulation::OnScroll(Platform::UI::PointerEventData& data) {
    if (_usable) {
        HandleScrollDelta(data.scrollDelta);
    }
}

void BaseSwipeSimulation::HandleDrag(Platform::UI::PointerEventData& data, PointerPhase phase) {
    if (!_usable) {
        return;
    }
    switch (phase) {
    case PointerPhase::Began:
        _numberOfInputFrames = 0;
        _startInputPosition = ToCanvasUnits(data.position);
        slidingFramesLeft = 0;
        break;
    case PointerPhase::Moved:
        ++_numberOfInputFrames;
        _deltaInputPosition = ToCanvasUnits(data.delta);
        slidingDistanceLeft = _deltaInputPosition;
        // With one frame left and no centring pending, Update applies the whole step, so the list
        // keeps up with the finger.
        slidingFramesLeft = 1;
        break;
    case PointerPhase::Ended:
        _endInputPosition = ToCanvasUnits(data.position);
        SetSlidingEffect();
        break;
    default:
        break;
    }
}

void BaseSwipeSimulation::SetSlidingEffect() {
    bool fast = IsFastSliding(_numberOfInputFrames, _endInputPosition - _startInputPosition);
    slidingDistanceLeft = fast ? _deltaInputPosition * FAST_SLIDER_FACTOR : _deltaInputPosition;
    const int frames = componentSlidingFrames;
    if (useAlignMiddle) {
        // Of 35 frames a fast swipe gets 17 and a slow one 8, before the centring takes a full 35
        // of its own.
        slidingFramesLeft = fast ? frames / 2 : frames / 4;
        _needToAlignToCenter = true;
    } else {
        slidingFramesLeft = fast ? frames / 2 : frames;
    }
}

void BaseSwipeSimulation::Update() {
    if (!_usable || slidingFramesLeft <= 0) {
        return;
    }
    if (listType == MenuComponentsListType::Finite) {
        StopListWhenReachEnd();
    }
    const int old = slidingFramesLeft--;
    if (old != 1) {
        // Covers a share of what is left, so the glide slows down: at 0.2, 100 units go as 20, 16,
        // 12.8; the last frame covers the rest.
        _slidingDistance = slidingDistanceLeft * std::clamp(componentSlidingSpeedFactor, 0.0f, 1.0f);
    } else if (_needToAlignToCenter) {
        // This frame repeats the previous step, and the subtraction at the end takes it off the
        // new distance, so the nearest box still ends at the centre.
        _needToAlignToCenter = false;
        slidingDistanceLeft = FindDeltaPositionToCenter();
        slidingFramesLeft = componentSlidingFrames;
    } else {
        _slidingDistance = slidingDistanceLeft;
    }
    for (auto* box : menuComponents) {
        if (box) {
            box->UpdateState(_slidingDistance);
        }
    }
    slidingDistanceLeft -= _slidingDistance;
}

void BaseSwipeSimulation::AddGlide(Vector3 distance) {
    if (!_usable) {
        return;
    }
    // The rest of a running glide is kept: a second click with 0.4 unit to go aims at 1.4. What a
    // stopped glide left is dropped.
    Vector3 left = slidingFramesLeft > 0 ? Vector3{slidingDistanceLeft.x, slidingDistanceLeft.y, 0} : Vector3{};
    slidingDistanceLeft = left + distance;
    slidingDistanceLeft.z = 0;
    slidingFramesLeft = componentSlidingFrames;
}

void BaseSwipeSimulation::MoveOneUnitUp() {
    AddGlide({UnitPosition.x, UnitPosition.y, 0});
}

void BaseSwipeSimulation::MoveOneUnitDown() {
    AddGlide({-UnitPosition.x, -UnitPosition.y, 0});
}

void BaseSwipeSimulation::SetUnitMove(int unit) {
    const float units = static_cast<float>(unit);
    AddGlide({UnitPosition.x * units, UnitPosition.y * units, 0});
}

} // namespace Coloring1::Menu::MainMenu
