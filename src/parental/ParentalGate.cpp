/*
 * Moves a gate panel in and out and loads the zone once the year check has passed. After
 * OpenParentalGate, a result from NumberWrite or the back key leads to OnSuccess or OnFail, and
 * both close through Return. _isOpen drops results that come while the gate is closed, and _passed
 * keeps it from opening again after a success.
 */
#include "parental/ParentalGate.h"

#include "parental/NumberWrite.h"
#include "shell/AppSignals.h"
#include "shell/Common/Utility.h"
#include "shell/Messaging/Signals.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace Coloring1::Parental {

using namespace Platform;

void ParentalGate::Awake() {
    _numberWrite = GetComponent<NumberWrite>();
}

void ParentalGate::OnEnable() {
    if (auto* write = _numberWrite.Get()) {
        write->OnSuccessAgeChecked.AddListener(this, &ParentalGate::OnSuccess);
        write->OnFailAgeChecked.AddListener(this, &ParentalGate::OnFail);
    }
}

void ParentalGate::OnDisable() {
    if (auto* write = _numberWrite.Get()) {
        write->OnSuccessAgeChecked.RemoveListener(this, &ParentalGate::OnSuccess);
        write->OnFailAgeChecked.RemoveListener(this, &ParentalGate::OnFail);
    }
    // The pushed handler captures this, so its handle is not kept once the component is disabled.
    _back = {};
}

void ParentalGate::OpenParentalGate() {
    if (_isOpen || _passed) {
        return;
    }
    _isOpen = true;
    MoveParentalGate(true);
    if (auto* background = _background.Get()) {
        background->SetRaycastTarget(true);
    }
    if (auto* write = _numberWrite.Get()) {
        write->PlayTapSound();
    }
    _back = BackKey::Push("Year Gate", [this] { OnFail(); });
}

void ParentalGate::MoveParentalGate(bool open) {
    // The earlier fade is stopped first. Otherwise, reopening during a close would leave two fades
    // working on one background, and the old one could still announce the gate as closed.
    _moveTweener.Kill();
    if (auto* gate = _gate.Get()) {
        UI::UiTweens::AnchorPos(*gate, open ? Vector2{0, 0} : _gatePosition, _duration).SetEase(Ease::InOutBack);
        TransformTweens::LocalRotate(gate->sceneObject().transform(), open ? Vector3{0, 0, 0} : _gateRotation,
                                     _duration)
            .SetEase(Ease::InOutBack);
    }
    auto* background = _background.Get();
    if (!background) {
        return;
    }
    _moveTweener = UI::UiTweens::Fade(*background, open ? _opacity : 0.0f, _duration);
    // The closed signal waits for the end of the fade, so listeners hear it after _duration and
    // not when closing begins. Opening sends none.
    if (!open) {
        _moveTweener.OnComplete(
            [] { ::Messaging::Signals::Get<SignalEvents::OnParentalGateClosedSignal>().Dispatch(); });
    }
}

void ParentalGate::Return() {
    _isOpen = false;
    _back = {};
    MoveParentalGate(false);
    if (auto* write = _numberWrite.Get()) {
        // Four is enough for a full year, so the next opening starts with empty cells. The call
        // also plays the tap sound, as opening does.
        write->DeleteNumberCells(4);
    }
}

void ParentalGate::OnFail() {
    if (!_isOpen) {
        return;
    }
    if (auto* background = _background.Get()) {
        // Touches reach what lies below at once, without waiting for the fade to end.
        background->SetRaycastTarget(false);
    }
    Return();
}

void ParentalGate::OnSuccess() {
    if (!_isOpen) {
        return;
    }
    // From here OpenParentalGate refuses, so the gate cannot slide back in during the delay before
    // the zone loads.
    _passed = true;
    // The backdrop keeps catching touches until the zone has loaded: the menu below lets them through as
    // soon as the panel is out, and a card tapped then would race the zone.
    Log::Info("Year gate passed");
    Return();
    Common::Utility::Timeout(this, _delay, [] {
        Log::Info("Year gate: opening ParentalZone");
        SceneManager::LoadScene(ZONE_SCENE);
    });
}

} // namespace Coloring1::Parental
