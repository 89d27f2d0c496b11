#pragma once
// ScrollComponentClickHandler: what a tap on a card means. A card at rest beside the middle steps the ring
// towards itself; the middle card chooses its category; a card between places ignores the tap.

#include "menu/MainMenu/Scroll/ScrollComponentState.h"
#include "shell/Types/CategoryType.h"

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"

#include <cstdint>
#include <string>

namespace Coloring1::Menu::MainMenu::Text {
class PivotRotation;
}

namespace Coloring1::Menu::MainMenu::Scroll {

class ScrollComponentClickHandler : public Platform::Component {
public:
    enum class ComponentPosition : std::uint8_t { None = 0, Left = 1, Center = 2, Right = 3 };

    CategoryType _categoryType = CategoryType::Animals;
    Platform::Ref<Text::PivotRotation> _pivotRotation;

    // +1 or -1: the ring should glide one card that way.
    static inline Platform::Event<int> OnSwipe;
    // The middle card was chosen; the chosen category is already set.
    static inline Platform::Event<> OnSceneTransition;
    // The chosen category's enumeration name.
    static inline Platform::Event<const std::string&> OnCentralIconClick;

    // What a tap on this card does now (keys and the wheel press cards through this too).
    void OnClick();
    ComponentPosition FindPosition() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Ref<ScrollComponentState> _scrollComponent;
    Platform::Ref<Platform::UI::Button> _button;
};

} // namespace Coloring1::Menu::MainMenu::Scroll
