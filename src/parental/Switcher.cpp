/*
 * Shows and flips one of two session-wide sound flags. Awake brings the switch, which the scene
 * draws as on, in line with its flag; after that a click moves the knob, tints the track and
 * writes the flag. The colour tween also times the lock on the button: its completion makes the
 * knob clickable again.
 */
#include "parental/Switcher.h"

#include "parental/SoundSessionState.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace Coloring1::ParentalZone::UI {

using Platform::UI::UiTweens;

// Returns the shared flag itself, so OnClick can write through it.
bool& Switcher::Flag() const {
    return _type == SoundType::Background ? SoundSessionState::IsBackgroundSoundsOn : SoundSessionState::IsUISoundsOn;
}

void Switcher::Awake() {
    _isOn = Flag();
    if (_isOn) {
        return; // the scene draws a switch that is on
    }
    if (auto* image = _image.Get()) {
        _colorTweener = UiTweens::Color(*image, _colorGray, _duration);
    }
    MirrorKnob();
}

void Switcher::OnEnable() {
    if (auto* button = _button.Get()) {
        button->onClick.AddListener(this, &Switcher::OnClick);
    }
}

void Switcher::OnDisable() {
    if (auto* button = _button.Get()) {
        button->onClick.RemoveListener(this, &Switcher::OnClick);
    }
}

void Switcher::OnClick() {
    auto* button = _button.Get();
    if (button) {
        button->SetInteractable(false);
    }
    _colorTweener.Kill();
    if (auto* image = _image.Get()) {
        // Held as a Ref because the button may be gone by the time the tween completes.
        Platform::Ref<Platform::UI::Button> knob(button);
        _colorTweener = UiTweens::Color(*image, _isOn ? _colorGray : _colorBlue, _duration).OnComplete([knob] {
            if (auto* b = knob.Get()) {
                b->SetInteractable(true);
            }
        });
    } else if (button) {
        // Without a track there is no tween whose end could unlock the button.
        button->SetInteractable(true);
    }
    MirrorKnob();
    _isOn = !_isOn;
    Flag() = _isOn;
}

void Switcher::MirrorKnob() {
    _moveTweener.Kill();
    auto* button = _button.Get();
    if (!button) {
        return;
    }
    // The two ends lie equally far on either side of the anchor, so changing the sign of x is
    // enough: 30 becomes -30, and the next call brings it back.
    auto& knob = Platform::UI::RectTransform::Of(button->sceneObject());
    _moveTweener = UiTweens::AnchorPosX(knob, -knob.anchoredPosition().x, _duration);
}

} // namespace Coloring1::ParentalZone::UI
