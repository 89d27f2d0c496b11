/*
 * Hangs a tween's disposal on its completion callback, which keeps its own copy of the handle.
 */
#include "shell/TweenExtension.h"

namespace Coloring1::Common::Extensions {

Platform::Tween TweenExtension::OnCompleteWithKill(Platform::Tween tween) {
    tween.OnComplete([tween]() mutable { tween.Kill(); });
    return tween;
}

Platform::Tween TweenExtension::OnCompleteWithKill(Platform::Tween tween, std::function<void()> action) {
    tween.OnComplete([tween, action = std::move(action)]() mutable {
        // Calling an empty std::function would throw before the kill.
        if (action) {
            action();
        }
        tween.Kill();
    });
    return tween;
}

} // namespace Coloring1::Common::Extensions
