#pragma once
// EffectSceneTransitionToSubMenu: the exit once a category is chosen. The screen fades to a plain image, the
// parents' button slides away, the side cards fly out sideways and the middle card upwards; then the
// sub-menu opens.

#include "menu/MainMenu/MainMenuImageTouchSwitcher.h"
#include "menu/MainMenu/Scroll/ScrollList.h"

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Coloring1::Menu::MainMenu {

class EffectSceneTransitionToSubMenu : public Platform::Component {
public:
    static constexpr float PARENT_BUTTON_TARGET_POSITION = 250;
    static constexpr const char* NEXT_SCENE = "SubMenu";

    Platform::Ref<Scroll::ScrollList> _scrollList;
    Platform::Ref<Platform::UI::RectTransform> _parentButton;
    Platform::Ref<Platform::UI::Image> _splashImage;
    // Lifted again when the exit cannot run, so that the menu stays usable.
    Platform::Ref<MainMenuImageTouchSwitcher> _touchSwitcher;
    float durationTransitionEffect = 0.6f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Play();
    void Abandon();

    Platform::Sequence _sequence;
    float _splashAlpha = 0;
    Platform::Vector2 _parentButtonPlace;
};

} // namespace Coloring1::Menu::MainMenu
