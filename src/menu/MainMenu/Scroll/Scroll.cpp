/*
 * Keeps a remaining distance and a remaining frame count, which drags, releases and OnSwipe write
 * and Update spends by shifting the list. A drag event grants one frame that applies the whole
 * delta, while a glide spends a fixed share of the remainder per frame and the rest in its last
 * frame. A release also arms centring, which Update starts as a second glide when the first runs
 * out.
 */
#include "menu/MainMenu/Scroll/Scroll.h"

#include "menu/MainMenu/Scroll/ScrollComponentClickHandler.h"
#include "menu/MainMenu/Scroll/ScrollData.h"

#include "platform/ui/PointerEventData.h"

#include <algorithm>
#include <cmath>

namespace Coloring1::Menu::MainMenu::Scroll {

using Platform::Vector2;

// Pointer positions are divided by this to get canvas units; a missing canvas or a factor of zero
// or less counts as 1, which keeps the division valid.
float Scroll::ScaleFactor() const {
    auto* canvas = _canvas.Get();
    float factor = canvas ? canvas->scaleFactor() : 1.0f;
    return factor > 0 ? factor : 1.0f;
}

void Scroll::Start() {
    MeasureFastSliding();
}

void Scroll::MeasureFastSliding() {
    auto* canvas = _canvas.Get();
    float width = canvas ? canvas->rectTransform().size().x : 0.0f;
    _distanceOfFastSliding = width * _distanceOfFastSlidingPercentage;
}

void Scroll::OnEnable() {
    ScrollComponentClickHandler::OnSwipe.AddListener(this, &Scroll::SetUnitMove);
}

void Scroll::OnDisable() {
    ScrollComponentClickHandler::OnSwipe.RemoveListener(this, &Scroll::SetUnitMove);
}

void Scroll::OnBeginDrag(Platform::UI::PointerEventData& data) {
    _startSwipePosition = data.position / ScaleFactor();
    _numberOfInputFrames = 0;
    _slidingFramesLeft = 0;
}

void Scroll::OnDrag(Platform::UI::PointerEventData& data) {
    ++_numberOfInputFrames;
    _slidingFramesLeft = 1;
    _deltaInputPosition = data.delta / ScaleFactor();
    _slidingDistanceLeft = _deltaInputPosition;
}

void Scroll::OnEndDrag(Platform::UI::PointerEventData& data) {
    MeasureFastSliding(); // the window may have been resized since the start
    _endSwipePosition = data.position / ScaleFactor();
    bool fast = std::abs(_endSwipePosition.x - _startSwipePosition.x) > _distanceOfFastSliding;
    // With the default settings and a canvas 1024 wide, a swipe of more than 128 units is fast:
    // five times the last delta over 35 >> 1 = 17 frames. Otherwise the last delta is spent over
    // 35 >> 2 = 8 frames.
    _slidingDistanceLeft = fast ? _deltaInputPosition * FAST_SLIDER_FACTOR : _deltaInputPosition;
    _slidingFramesLeft = fast ? _componentSlidingFrames >> 1 : _componentSlidingFrames >> 2;
    _needToAlignToCenter = true;
}

void Scroll::SetUnitMove(int unit) {
    Vector2 move{static_cast<float>(unit * ScrollData::gap), 0};
    // A glide still under way keeps its unspent distance, so the ring ends a whole number of gaps
    // from where it was heading.
    _slidingDistanceLeft = _slidingFramesLeft > 0 ? _slidingDistanceLeft + move : move;
    _slidingFramesLeft = _componentSlidingFrames;
}

void Scroll::Update() {
    if (_slidingFramesLeft <= 0) {
        return;
    }
    int old = _slidingFramesLeft--;
    if (old != 1) {
        // At a factor of 0.2 a remainder of 100 gives steps of 20, 16, 12.8 and so on, which never
        // quite reach the target.
        _slidingDistance = _slidingDistanceLeft * std::clamp(_componentSlidingSpeedFactor, 0.0f, 1.0f);
    } else if (_needToAlignToCenter) {
        _needToAlignToCenter = false;
        auto* list = _componentsList.Get();
        // _slidingDistance is not set here, so the ring moves once more by the previous step; the
        // subtraction below takes that off the new remainder, and the glide still ends on the
        // centre.
        _slidingDistanceLeft = list ? list->FindDeltaPositionToCenter() : Vector2{};
        _slidingFramesLeft = _componentSlidingFrames;
    } else {
        // The last frame takes all that is left, so a card lands within the small tolerance the
        // click handler allows.
        _slidingDistance = _slidingDistanceLeft;
    }
    if (auto* list = _componentsList.Get()) {
        list->UpdateStateForEachComponent(_slidingDistance.x);
    }
    _slidingDistanceLeft -= _slidingDistance;
}

} // namespace Coloring1::Menu::MainMenu::Scroll
