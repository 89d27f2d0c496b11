/*
 * Both directions share one scale tween. Open and Close raise their first event and call Scale,
 * which kills the running tween, and with it the pending end, before starting the new one.
 */
#include "audio/PopupScaler.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace Coloring1::Utils::Popups {

void PopupScaler::Open() {
    _isClosing = false;
    OnOpening.Invoke();
    Scale({1, 1, 1}, [this] { OnOpened.Invoke(); });
}

void PopupScaler::Close() {
    if (_isClosing) {
        return;
    }
    OnClosing.Invoke();
    // Set before Scale, which without a panel runs the callback at once; set afterwards, the flag
    // would stay true and block later closes.
    _isClosing = true;
    Scale({0, 0, 0}, [this] {
        _isClosing = false;
        OnClosed.Invoke();
    });
}

void PopupScaler::OnDestroy() {
    // The tween's callbacks capture `this`, so it must not outlive the component.
    _scaleTween.Kill();
}

void PopupScaler::Scale(Platform::Vector3 target, std::function<void()> onComplete) {
    _scaleTween.Kill();
    if (!_popupTransform) {
        // Nothing to animate: finish at once, so a close never stays pending.
        Platform::Log::Warning("PopupScaler has no panel to scale", this);
        if (onComplete) {
            onComplete();
        }
        return;
    }
    _scaleTween = Platform::TransformTweens::Scale(*_popupTransform, target, _duration);
    if (onComplete) {
        _scaleTween.OnComplete(std::move(onComplete));
    }
}

} // namespace Coloring1::Utils::Popups
