/*
 * Works out from a card's x and the current gap which place it stands in, and turns a press into
 * static events. A side card only asks the ring to move through OnSwipe; the middle card stores
 * its category, then starts the transition, turns its title and finally reports the category's
 * name. Nothing is remembered between presses, so the answer depends on where the card is at that
 * moment.
 */
#include "menu/MainMenu/Scroll/ScrollComponentClickHandler.h"

#include "menu/MainMenu/Scroll/ScrollData.h"
#include "menu/MainMenu/Text/PivotRotation.h"
#include "shell/Common/EnumExtension.h"
#include "shell/SceneFlow/CategoryData.h"

#include "platform/core/Log.h"

namespace Coloring1::Menu::MainMenu::Scroll {

namespace {
// Absorbs float rounding after a glide: with a gap of 512, a card at 511.95 counts as right, while
// one at 511 is still between places.
constexpr float PLACE_TOLERANCE = 0.1f;

bool Near(float x, float place) {
    return x >= place - PLACE_TOLERANCE && x <= place + PLACE_TOLERANCE;
}
} // namespace

void ScrollComponentClickHandler::Awake() {
    _scrollComponent = GetComponent<ScrollComponentState>();
    _button = GetComponent<Platform::UI::Button>();
}

void ScrollComponentClickHandler::OnEnable() {
    if (auto* button = _button.Get()) {
        button->onClick.AddListener(this, &ScrollComponentClickHandler::OnClick);
    }
}

void ScrollComponentClickHandler::OnDisable() {
    if (auto* button = _button.Get()) {
        button->onClick.RemoveListener(this, &ScrollComponentClickHandler::OnClick);
    }
}

ScrollComponentClickHandler::ComponentPosition ScrollComponentClickHandler::FindPosition() const {
    // Cached in Awake; an object without a card state has no place, so presses on it do nothing.
    auto* card = _scrollComponent.Get();
    if (!card) {
        return ComponentPosition::None;
    }
    float x = card->Position();
    auto gap = static_cast<float>(ScrollData::gap);
    if (Near(x, 0)) {
        return ComponentPosition::Center;
    }
    if (Near(x, gap)) {
        return ComponentPosition::Right;
    }
    if (Near(x, -gap)) {
        return ComponentPosition::Left;
    }
    return ComponentPosition::None;
}

void ScrollComponentClickHandler::OnClick() {
    switch (FindPosition()) {
    case ComponentPosition::Right:
        // The ring moves opposite to the side pressed: -1 shifts the cards left by one gap and
        // brings the right card to the middle.
        OnSwipe.Invoke(-1);
        break;
    case ComponentPosition::Left:
        OnSwipe.Invoke(1);
        break;
    case ComponentPosition::Center:
        // The category first: listeners of the transition may already read it.
        CategoryData::categoryType = _categoryType;
        OnSceneTransition.Invoke();
        if (auto* pivot = _pivotRotation.Get()) {
            pivot->PerformRotationEffect();
        }
        OnCentralIconClick.Invoke(Nordwick::Utils::Enum::EnumExtension::GetString(_categoryType));
        break;
    case ComponentPosition::None:
        break;
    }
}

} // namespace Coloring1::Menu::MainMenu::Scroll
