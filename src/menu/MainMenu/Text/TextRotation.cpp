/*
 * Swings a card title from its card's closeness reports and sets the text's alpha directly,
 * without a timed fade. Listening lasts from OnEnable to OnDisable, on the card that was set or
 * that Awake found.
 */
#include "menu/MainMenu/Text/TextRotation.h"

#include "menu/MainMenu/Text/TitleSwing.h"

#include "platform/core/SceneObject.h"
#include "platform/tween/TransformTweens.h"

namespace Coloring1::Menu::MainMenu::Text {

void TextRotation::Awake() {
    _text = GetComponent<Platform::UI::TextMesh>();
    _textProOnACurve = GetComponent<TextProOnACurve>();
    if (!_component) {
        _component = sceneObject().GetComponentInParent<Scroll::ScrollComponentState>();
    }
}

void TextRotation::OnEnable() {
    if (auto* card = _component.Get()) {
        card->OnPercentageOfPositionRelativeToCenterChange.AddListener(this, &TextRotation::OnCloseness);
    }
}

void TextRotation::OnDisable() {
    if (auto* card = _component.Get()) {
        card->OnPercentageOfPositionRelativeToCenterChange.RemoveListener(this, &TextRotation::OnCloseness);
    }
}

void TextRotation::OnCloseness(float p) {
    if (!_isCurvedTextInitialized) {
        // Set once and never cleared, so a curve switched off later is not switched on again by
        // the next report. Enabling the curve makes it force a rebuild at its next refresh.
        _isCurvedTextInitialized = true;
        if (auto* curve = _textProOnACurve.Get()) {
            curve->SetEnabled(true);
        }
    }
    PerformRotation(p);
}

float TextRotation::PerformRotation(float p) {
    float theta = TitleSwing::Swing(transform(), p);
    if (auto* text = _text.Get()) {
        Platform::Color color = text->color();
        // The colour is read back first so that only its alpha changes; a target of 45 degrees
        // gives 0.25.
        color.a = TitleSwing::Visibility(theta);
        text->SetColor(color);
    }
    return theta;
}

void TextRotation::PerformRotationEffect() {
    // Ends an earlier spin before a new one takes over the transform.
    _rotationTweener.Kill();
    _rotationTweener = Platform::TransformTweens::Rotate(transform(), {0, 0, 180}, _durationRotationOnSceneTransition,
                                                         Platform::RotateMode::Beyond360)
                           .SetEase(Platform::Ease::InBack);
}

} // namespace Coloring1::Menu::MainMenu::Text
