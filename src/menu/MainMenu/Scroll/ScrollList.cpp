/*
 * Holds the cards as a ring on a line: they all shift by the same amount, and one that passes the
 * border jumps a whole ring length to the other end. InitializeComponentsState sets the ring
 * measures, the places and the scale values shared by the cards, then fires OnSceneStart. After
 * that each shift wraps, moves, sets heights on the arc and rescales the cards near the middle.
 * ScrollData::gap must be set before any of this.
 */
#include "menu/MainMenu/Scroll/ScrollList.h"

#include "menu/MainMenu/Scroll/ScrollData.h"

#include "platform/core/Log.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Coloring1::Menu::MainMenu::Scroll {

namespace {
constexpr float AREA_OFFSET = 10;
}

// The wider the screen, the less the middle card grows: an aspect of 1.5, if within the limits,
// gives 4 - (3 - 1.6) = 2.6. A height of zero or less counts as the widest aspect.
float ScrollList::DeltaScaleFor(float screenWidth, float screenHeight) {
    float aspect = screenHeight > 0 ? screenWidth / screenHeight : MAX_ASPECT;
    aspect = std::clamp(aspect, MIN_ASPECT, MAX_ASPECT);
    return 4 - (2 * aspect - 1.6f);
}

void ScrollList::InitializeComponentsState() {
    int gap = ScrollData::gap;
    int count = static_cast<int>(_components.size());
    // Five cards with a gap of 512 make a ring 2560 long with its border at 1280. Empty entries
    // count too and keep their slot.
    _distanceOfTransition = count * gap;
    _borderOfList = _distanceOfTransition >> 1;
    if (count < 2) {
        Platform::Log::Warning("ScrollList needs at least two cards; it has " + std::to_string(count), this);
    }
    _deltaScaleValue =
        DeltaScaleFor(static_cast<float>(Platform::Screen::width()), static_cast<float>(Platform::Screen::height()));
    for (int i = 0; i < count; ++i) {
        auto* card = _components[static_cast<std::size_t>(i)].Get();
        if (!card) {
            continue;
        }
        auto& rect = card->rectTransform();
        if (i == 1) {
            rect.SetAnchoredPosition({0, 0});
            continue;
        }
        // Card 0 goes to the left of the middle, card 1 was placed above, and the others follow to
        // the right: cards 2, 3 and 4 stand at 1, 2 and 3 gaps. A card beyond the border is
        // brought round by Wrap on later moves.
        int k = i == 0 ? -1 : i - 1;
        rect.SetAnchoredPosition({static_cast<float>(k * gap), _edgeComponentsHeight});
        card->transform().SetLocalScale({_initialScale, _initialScale, 1});
    }
    // ApplyCloseness reads these static values, so they must be set before the loop below.
    ScrollComponentState::deltaScale = _deltaScaleValue;
    ScrollComponentState::initialScale = _initialScale;
    for (auto* card : GetComponentsInArea(AREA_OFFSET)) {
        card->ApplyCloseness(Closeness(card->Position()));
    }
    // Comes last because the start effect looks up the cards by their positions.
    OnSceneStart.Invoke();
}

void ScrollList::Relayout(int oldGap) {
    int gap = ScrollData::gap;
    _distanceOfTransition = static_cast<int>(_components.size()) * gap;
    _borderOfList = _distanceOfTransition >> 1;
    _deltaScaleValue =
        DeltaScaleFor(static_cast<float>(Platform::Screen::width()), static_cast<float>(Platform::Screen::height()));
    ScrollComponentState::deltaScale = _deltaScaleValue;
    // Scaling by the ratio keeps a glide's progress: from a gap of 512 to 640, a card at -256
    // moves to -320. Without a usable old gap the positions stay as they are.
    float stretch = oldGap > 0 ? static_cast<float>(gap) / static_cast<float>(oldGap) : 1.0f;
    for (const auto& ref : _components) {
        if (auto* card = ref.Get()) {
            card->SetPosition(card->Position() * stretch);
            PlaceOnArc(*card);
            // Cards outside the area get no closeness below, so each one is first set back to the
            // base scale.
            card->transform().SetLocalScale({_initialScale, _initialScale, 1});
        }
    }
    for (auto* card : GetComponentsInArea(AREA_OFFSET)) {
        card->ApplyCloseness(Closeness(card->Position()));
    }
}

std::vector<ScrollComponentState*> ScrollList::GetComponentsInArea(float offset) const {
    // Both bounds are exclusive, so the offset is what lets in a card resting exactly one gap
    // away. The result keeps list order, not left to right.
    float limit = static_cast<float>(ScrollData::gap) + offset;
    std::vector<ScrollComponentState*> inside;
    for (const auto& ref : _components) {
        auto* card = ref.Get();
        if (card && card->Position() > -limit && card->Position() < limit) {
            inside.push_back(card);
        }
    }
    return inside;
}

Platform::Vector2 ScrollList::FindDeltaPositionToCenter() const {
    const ScrollComponentState* nearest = nullptr;
    for (const auto& ref : _components) {
        auto* card = ref.Get();
        // Cards at -300 and 212 give a shift of -212. On a tie the earlier card in the list wins.
        if (card && (!nearest || std::abs(card->Position()) < std::abs(nearest->Position()))) {
            nearest = card;
        }
    }
    return nearest ? Platform::Vector2{-nearest->Position(), 0} : Platform::Vector2{};
}

void ScrollList::UpdateStateForEachComponent(float delta) {
    // Wrapping looks at the positions before this shift, so a card pushed over the border now
    // stays there until the next call.
    Wrap();
    for (const auto& ref : _components) {
        if (auto* card = ref.Get()) {
            card->SetPosition(card->Position() + delta);
            PlaceOnArc(*card);
        }
    }
    for (auto* card : GetComponentsInArea(AREA_OFFSET)) {
        card->ApplyCloseness(Closeness(card->Position()));
    }
}

// Moves at most one card per call. In a ring of five with a gap of 512, a card at -1300 goes to
// 1260, one gap beyond its neighbour at 748. A card exactly on the border stays, so it does not
// flip between the ends.
void ScrollList::Wrap() {
    auto border = static_cast<float>(_borderOfList);
    auto jump = static_cast<float>(_distanceOfTransition);
    for (const auto& ref : _components) {
        if (auto* card = ref.Get(); card && card->Position() < -border) {
            card->SetPosition(card->Position() + jump);
            return;
        }
    }
    for (const auto& ref : _components) {
        if (auto* card = ref.Get(); card && card->Position() > border) {
            card->SetPosition(card->Position() - jump);
            return;
        }
    }
}

void ScrollList::PlaceOnArc(ScrollComponentState& card) const {
    int gap = ScrollData::gap;
    float x = card.Position();
    // The cosine is 1 in the middle, 0 one gap away and -1 at two gaps, which gives the arc its
    // height. A gap of zero would divide by zero, so it counts as the middle.
    float wave = gap == 0 ? 1.0f : std::cos(x / static_cast<float>(gap) * std::numbers::pi_v<float> / 2);
    card.rectTransform().SetAnchoredPositionY(_curvature * 10 * (wave + _positionAdjust));
}

float ScrollList::Closeness(float position) {
    int gap = ScrollData::gap;
    if (gap == 0) {
        return 0;
    }
    auto g = static_cast<float>(gap);
    // With a gap of 512, a card at 128 gives (128 - 512) / -512 = 0.75. Past one gap the value
    // would turn negative, and the clamp holds it at 0.
    return std::clamp((std::abs(position) - g) / (0 - g), 0.0f, 1.0f);
}

} // namespace Coloring1::Menu::MainMenu::Scroll
