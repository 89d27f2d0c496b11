#pragma once
// ScrollList: the endless ring of cards. The card at index 1 starts in the middle and its neighbours one
// gap to each side; a card that passes half the ring's length on one side re-enters on the other, one card
// per frame at most. Cards ride a shallow arc and grow towards the middle.

#include "menu/MainMenu/Scroll/ScrollComponentState.h"

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Vector2.h"

#include <vector>

namespace Coloring1::Menu::MainMenu::Scroll {

class ScrollList : public Platform::Component {
public:
    std::vector<Platform::Ref<ScrollComponentState>> _components; // left to right
    float _deltaScaleValue = 2;
    float _initialScale = 2;
    float _edgeComponentsHeight = -150;
    float _curvature = 0.3f;
    float _positionAdjust = -0.7f;

    // Raised when the cards are laid out.
    static inline Platform::Event<> OnSceneStart;

    void InitializeComponentsState();
    // After the spacing changed from `oldGap` (a resized window): the ring keeps its place, stretched to the
    // new spacing, and the middle card's scale follows the new screen shape.
    void Relayout(int oldGap);
    // The cards strictly within gap + offset of the middle, in list order.
    std::vector<ScrollComponentState*> GetComponentsInArea(float offset) const;
    // (-x, 0) for the card nearest the middle (the first of equals); zero without cards.
    Platform::Vector2 FindDeltaPositionToCenter() const;
    // Wraps at most one card, then moves every card by `delta` along the arc and rescales those near the
    // middle.
    void UpdateStateForEachComponent(float delta);

    int distanceOfTransition() const { return _distanceOfTransition; }
    int borderOfList() const { return _borderOfList; }

    // The middle card's extra scale on a screen of this size. Phones span 4:3 to 2.4:1; a desktop window can
    // take any shape, so the aspect is held to that range (beyond 2.8 the middle card would shrink below its
    // neighbours, and a portrait window would make it huge).
    static float DeltaScaleFor(float screenWidth, float screenHeight);
    static constexpr float MIN_ASPECT = 4.0f / 3.0f;
    static constexpr float MAX_ASPECT = 2.4f;

private:
    void Wrap();
    void PlaceOnArc(ScrollComponentState& card) const;
    static float Closeness(float position);

    int _distanceOfTransition = 0;
    int _borderOfList = 0;
};

} // namespace Coloring1::Menu::MainMenu::Scroll
