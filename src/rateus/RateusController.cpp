/*
 * Runs the rate prompt from its opening scale to its own destruction. The buttons and the back key
 * all pass through BeginClosing, so one of them wins; it logs its event, stores the answer and
 * starts the closing scale. When that tween completes, the prompt is hidden, destroyed and
 * announced as closed.
 */
#include "rateus/RateusController.h"

#include "notify/LoggerFactory.h"
#include "rateus/RateUsPrefs.h"
#include "rateus/ReviewFlow.h"
#include "shell/AppSignals.h"
#include "shell/Common/Constants.h"
#include "shell/Messaging/Signals.h"

#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Coloring1::RateUs {

namespace {

using Common::Constants;

void LogEvent(const char* suffix) {
    Corvelle::Utils::LogUtils::LoggerFactory::GetInstance().Log(Constants::rateUs, suffix);
}

} // namespace

void RateusController::Start() {
    if (_canvas) {
        _canvas->worldCamera = Platform::Camera::Main();
    }
    // Taken here rather than on enable: by the first frame every handler of the screen that opened the
    // prompt has been pushed, so the prompt is on top of them.
    _back = Platform::BackKey::Push("Rate Us Canvas", [owner = Platform::Ref<RateusController>(this)] {
        // The handler keeps a weak reference and does nothing once the prompt is gone. Back counts
        // as the close button, including its log event and stored flag.
        if (auto* prompt = owner.Get()) {
            prompt->CloseClicked();
        }
    });
    ScaleToUp();
}

void RateusController::OnEnable() {
    for (auto [button, handler] :
         {std::pair{_yesButton, &RateusController::YesClicked}, std::pair{_noButton, &RateusController::NoClicked},
          std::pair{_closeButton, &RateusController::CloseClicked}}) {
        if (button) {
            button->onClick.AddListener(this, handler);
        }
    }
}

void RateusController::OnDisable() {
    for (auto [button, handler] :
         {std::pair{_yesButton, &RateusController::YesClicked}, std::pair{_noButton, &RateusController::NoClicked},
          std::pair{_closeButton, &RateusController::CloseClicked}}) {
        if (button) {
            button->onClick.RemoveListener(this, handler);
        }
    }
    // Hiding the prompt at the end of RateUsClose disables it, so the back key is given up at that
    // point and not at the button press.
    _back.Pop();
}

void RateusController::ScaleToUp() {
    if (!_rateUs) {
        return;
    }
    // Stops an earlier tween first, so that two of them never drive the same scale.
    _scaleTweener.Kill();
    _scaleTweener = Platform::TransformTweens::Scale(_rateUs->transform(), 1.0f, _duration);
}

bool RateusController::BeginClosing() {
    if (_closing) {
        return false;
    }
    _closing = true;
    return true;
}

void RateusController::YesClicked() {
    if (!BeginClosing()) {
        return;
    }
    LogEvent(Constants::yesButton);
    // The request starts before the panel closes and runs on its own, so destroying the prompt
    // does not end it.
    RateUsShow();
    RateUsClose();
}

void RateusController::NoClicked() {
    if (!BeginClosing()) {
        return;
    }
    LogEvent(Constants::laterButton);
    RateUsPrefs::SetRateNoStatus();
    RateUsClose();
}

void RateusController::CloseClicked() {
    if (!BeginClosing()) {
        return;
    }
    LogEvent(Constants::close);
    RateUsPrefs::SetRateNoStatus();
    RateUsClose();
}

void RateusController::RateUsShow() {
    (void)ReviewFlow::Request(REQUEST_WARNING);
}

void RateusController::RateUsClose() {
    // Set here as well, because this method is public and can be called without a button press.
    _closing = true;
    _scaleTweener.Kill();
    // The weak reference covers a prompt destroyed during the scale-out, for example with its
    // scene; then nothing is hidden and no signal is sent.
    auto hide = [owner = Platform::Ref<RateusController>(this)] {
        if (auto* prompt = owner.Get()) {
            prompt->sceneObject().SetActive(false);
            Platform::Destroy(&prompt->sceneObject());
            ::Messaging::Signals::Get<RateShowedSignal>().Dispatch(false);
        }
    };
    // Without a panel there is nothing to animate, so the prompt goes away at once.
    if (!_rateUs) {
        hide();
        return;
    }
    _scaleTweener = Platform::TransformTweens::Scale(_rateUs->transform(), 0.0f, _duration);
    _scaleTweener.OnComplete(hide);
}

} // namespace Coloring1::RateUs
