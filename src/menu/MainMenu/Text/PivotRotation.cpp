/*
 * Turns and fades a card title from the closeness its card reports. Awake settles which card that
 * is, and OnEnable and OnDisable add and remove the listener on it, so reports arrive only while
 * this is enabled.
 */
#include "menu/MainMenu/Text/PivotRotation.h"

#include "menu/MainMenu/Text/TitleSwing.h"

#include "platform/core/SceneObject.h"
#include "platform/tween/TransformTweens.h"

namespace Coloring1::Menu::MainMenu::Text {

void PivotRotation::Awake() {
    if (!_component) {
        _component = sceneObject().GetComponentInParent<Scroll::ScrollComponentState>();
    }
}

void PivotRotation::OnEnable() {
    if (auto* card = _component.Get()) {
        card->OnPercentageOfPositionRelativeToCenterChange.AddListener(this, &PivotRotation::OnCloseness);
    }
}

void PivotRotation::OnDisable() {
    if (auto* card = _component.Get()) {
        card->OnPercentageOfPositionRelativeToCenterChange.RemoveListener(this, &PivotRotation::OnCloseness);
    }
}

float PivotRotation::PerformRotation(float p) {
    float theta = TitleSwing::Swing(transform(), p);
    // The fade follows the target angle, not the angle reached: p = 0.9 gives 36 degrees and so
    // alpha 0.4.
    if (auto* text = _text.Get()) {
        text->CrossFadeAlpha(TitleSwing::Visibility(theta), FADE_SECONDS, false);
    }
    return theta;
}

void PivotRotation::PerformRotationEffect() {
    // Ends an earlier spin, so two tweens never turn the pivot at once.
    _rotationTweener.Kill();
    _rotationTweener = Platform::TransformTweens::Rotate(transform(), {0, 0, 180}, _durationRotationOnSceneTransition,
                                                         Platform::RotateMode::Beyond360)
                           .SetEase(Platform::Ease::InBack);
}

} // namespace Coloring1::Menu::MainMenu::Text
