/*
 * Plays the exit when OnSceneTransition fires: one sequence fades in the splash image, moves the
 * parents' button and throws the three visible cards apart, and its completion loads the next
 * scene. With fewer than three cards in view the fade and the button move still run, but
 * completion leads to Abandon instead, which puts back the alpha and the button place that Play
 * saved before starting the tweens.
 */
#include "menu/MainMenu/EffectSceneTransitionToSubMenu.h"

#include "menu/MainMenu/Scroll/ScrollComponentClickHandler.h"
#include "menu/MainMenu/Scroll/ScrollData.h"
#include "shell/SceneFlow/SceneLoader.h"

#include "platform/core/Log.h"
#include "platform/ui/UiTweens.h"

#include <algorithm>

namespace Coloring1::Menu::MainMenu {

using Platform::Ease;
using Platform::UI::UiTweens;

void EffectSceneTransitionToSubMenu::OnEnable() {
    Scroll::ScrollComponentClickHandler::OnSceneTransition.AddListener(this, &EffectSceneTransitionToSubMenu::Play);
}

void EffectSceneTransitionToSubMenu::OnDisable() {
    Scroll::ScrollComponentClickHandler::OnSceneTransition.RemoveListener(this, &EffectSceneTransitionToSubMenu::Play);
}

void EffectSceneTransitionToSubMenu::Play() {
    auto* list = _scrollList.Get();
    // The area reaches one gap plus 10 units to each side, so cards resting at -gap, 0 and gap all
    // fall inside. A missing list gives an empty vector and so takes the Abandon route.
    auto cards = list ? list->GetComponentsInArea(10) : std::vector<Scroll::ScrollComponentState*>{};
    _sequence.Kill();
    _sequence = Platform::Sequence::Create();
    if (auto* splash = _splashImage.Get()) {
        _splashAlpha = splash->color().a;
        _sequence.Append(UiTweens::Fade(*splash, 1, durationTransitionEffect).SetEase(Ease::InCubic));
    }
    if (auto* button = _parentButton.Get()) {
        _parentButtonPlace = button->anchoredPosition();
        _sequence.Join(UiTweens::AnchorPos(*button, {_parentButtonPlace.x, PARENT_BUTTON_TARGET_POSITION},
                                           durationTransitionEffect)
                           .SetEase(Ease::Linear));
    }
    // Completion comes after the tweens, when the component may be gone, so the callback holds a
    // Ref and tests it.
    Platform::Ref<EffectSceneTransitionToSubMenu> self(this);
    if (cards.size() < 3) {
        Platform::Log::Warning("EffectSceneTransitionToSubMenu: fewer than three cards in view, staying here", this);
        _sequence.OnComplete([self] {
            if (auto* effect = self.Get()) {
                effect->Abandon();
            }
        });
        return;
    }
    // The list returns cards in its own order, which need not be left to right once cards have
    // wrapped round the ring. After sorting, 0 is left, 1 middle and 2 right; with a gap of 512
    // they head for x -1024, y 1024 and x 1024.
    std::sort(cards.begin(), cards.end(), [](auto* a, auto* b) { return a->Position() < b->Position(); });
    auto gap = static_cast<float>(Scroll::ScrollData::gap);
    float d = durationTransitionEffect;
    _sequence.Join(UiTweens::AnchorPos(cards[0]->rectTransform(), {-2 * gap, 0}, d).SetEase(Ease::InBack))
        .Join(UiTweens::AnchorPos(cards[2]->rectTransform(), {2 * gap, 0}, d).SetEase(Ease::InBack))
        .Join(UiTweens::AnchorPos(cards[1]->rectTransform(), {0, 2 * gap}, d).SetEase(Ease::InBack));
    _sequence.OnComplete([] { Common::SceneLoader::LoadSceneByName(NEXT_SCENE); });
}

// Without cards to fly out there is no exit: put the screen back as it was and let it be touched again.
void EffectSceneTransitionToSubMenu::Abandon() {
    if (auto* splash = _splashImage.Get()) {
        Platform::Color color = splash->color();
        color.a = _splashAlpha;
        splash->SetColor(color);
    }
    if (auto* button = _parentButton.Get()) {
        button->SetAnchoredPosition(_parentButtonPlace);
    }
    if (auto* blocker = _touchSwitcher.Get()) {
        blocker->EnableTouch();
    }
}

} // namespace Coloring1::Menu::MainMenu
