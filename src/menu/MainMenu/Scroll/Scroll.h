#pragma once
// Scroll: turns drags on its object into movement of the card ring. The ring follows the finger; a release
// sends it gliding (far and fast after a long swipe) and every glide that follows a release ends by
// centring the nearest card. A tap on a side card (OnSwipe) glides one gap.
//
// A new drag stops a glide at once but keeps the centring armed by the last release: its first drag frame
// ends the glide with a centring slide, and the next drag event takes over again.

#include "menu/MainMenu/Scroll/ScrollList.h"

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"

namespace Coloring1::Menu::MainMenu::Scroll {

class Scroll : public Platform::Component,
               public Platform::UI::IBeginDragHandler,
               public Platform::UI::IDragHandler,
               public Platform::UI::IEndDragHandler {
public:
    static constexpr float FAST_SLIDER_FACTOR = 5.0f;

    Platform::Ref<Platform::UI::Canvas> _canvas;
    int _componentSlidingFrames = 35;
    float _componentSlidingSpeedFactor = 0.2f;
    float _distanceOfFastSlidingPercentage = 0.125f;
    Platform::Ref<ScrollList> _componentsList;

    void OnBeginDrag(Platform::UI::PointerEventData& data) override;
    void OnDrag(Platform::UI::PointerEventData& data) override;
    void OnEndDrag(Platform::UI::PointerEventData& data) override;

    // Glides by `unit` cards (+1 moves the ring right, bringing the left card to the middle).
    void SetUnitMove(int unit);

    bool IsMoving() const { return _slidingFramesLeft > 0; }
    int slidingFramesLeft() const { return _slidingFramesLeft; }
    Platform::Vector2 slidingDistanceLeft() const { return _slidingDistanceLeft; }
    bool needToAlignToCenter() const { return _needToAlignToCenter; }
    float distanceOfFastSliding() const { return _distanceOfFastSliding; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float ScaleFactor() const;
    void MeasureFastSliding();

    Platform::Vector2 _startSwipePosition;
    Platform::Vector2 _endSwipePosition;
    Platform::Vector2 _deltaInputPosition;
    Platform::Vector2 _slidingDistanceLeft;
    Platform::Vector2 _slidingDistance;
    float _distanceOfFastSliding = 0;
    int _numberOfInputFrames = 0;
    int _slidingFramesLeft = 0;
    bool _needToAlignToCenter = false;
};

} // namespace Coloring1::Menu::MainMenu::Scroll
