/*
 * Plays the entrance once the list has laid out its cards and fired OnSceneStart. Play sorts the
 * visible cards, lifts the middle one by a gap, tilts its title and tweens them into place; Finish
 * then announces completion, which unblocks touch, and disables the component. Finish is also
 * reached directly when there are too few cards, so the announcement does not depend on the
 * animation.
 */
#include "menu/MainMenu/SceneStartEffect.h"

#include "menu/MainMenu/Scroll/ScrollData.h"
#include "menu/MainMenu/Text/PivotRotation.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/UiTweens.h"

#include <algorithm>

namespace Coloring1::Menu::MainMenu {

using Platform::Ease;
using Platform::UI::UiTweens;

void SceneStartEffect::OnEnable() {
    Scroll::ScrollList::OnSceneStart.AddListener(this, &SceneStartEffect::Play);
}

void SceneStartEffect::OnDisable() {
    Scroll::ScrollList::OnSceneStart.RemoveListener(this, &SceneStartEffect::Play);
}

void SceneStartEffect::Play() {
    auto* list = _scrollList.Get();
    auto cards = list ? list->GetComponentsInArea(10) : std::vector<Scroll::ScrollComponentState*>{};
    if (cards.size() < 3) {
        // Nothing to fly in; still let the menu be touched, or it would stay blocked for good.
        Platform::Log::Warning("SceneStartEffect: fewer than three cards in view, no start effect", this);
        Finish();
        return;
    }
    // List order is not relied on: sorting by x makes 0 the left card, 1 the middle and 2 the
    // right.
    std::sort(cards.begin(), cards.end(), [](auto* a, auto* b) { return a->Position() < b->Position(); });
    auto* left = cards[0];
    auto* middle = cards[1];
    auto* right = cards[2];
    auto gap = static_cast<float>(Scroll::ScrollData::gap);

    if (auto* pivot = middle->sceneObject().GetComponentInChildren<Text::PivotRotation>()) {
        // Local angles keep the -60 as set, so the title swings back 60 degrees rather than 300.
        pivot->transform().SetLocalEulerAngles({0, 0, -60});
        // The title turns in a tween of its own, outside the sequence, so Finish waits only for
        // the cards; both use the same duration.
        _rotationTweener.Kill();
        _rotationTweener = Platform::TransformTweens::LocalRotate(
                               pivot->transform(), {0, 0, 0}, durationTransitionEffect, Platform::RotateMode::Beyond360)
                               .SetEase(Ease::OutBack);
    }
    // Set before the tween is made so that the card starts one gap above its place. The side cards
    // already stand at -gap and gap from the layout, so their tweens change only the height.
    middle->rectTransform().SetAnchoredPosition({0, gap});

    _sequence.Kill();
    _sequence = Platform::Sequence::Create();
    _sequence
        .Append(UiTweens::AnchorPos(left->rectTransform(), {-gap, 0}, durationTransitionEffect).SetEase(Ease::OutBack))
        .Join(UiTweens::AnchorPos(right->rectTransform(), {gap, 0}, durationTransitionEffect).SetEase(Ease::OutBack))
        .Join(UiTweens::AnchorPos(middle->rectTransform(), {0, 0}, durationTransitionEffect).SetEase(Ease::OutBack));
    Platform::Ref<SceneStartEffect> self(this);
    _sequence.OnComplete([self] {
        if (auto* effect = self.Get()) {
            effect->Finish();
        }
    });
}

void SceneStartEffect::Finish() {
    // Listeners are told first, then the component is switched off so that it does not play again.
    OnStartSceneCompleted.Invoke();
    SetEnabled(false);
}

} // namespace Coloring1::Menu::MainMenu
