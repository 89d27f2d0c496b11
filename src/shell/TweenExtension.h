#pragma once
// TweenExtension: a tween ending that also disposes of the tween.

#include "platform/tween/Tween.h"

#include <functional>

namespace Coloring1::Common::Extensions {

class TweenExtension {
public:
    // The tween kills itself when it completes, without jumping anywhere; this becomes its only completion
    // callback, replacing any set before.
    static Platform::Tween OnCompleteWithKill(Platform::Tween tween);
    // On completion `action` runs first, then the tween kills itself.
    static Platform::Tween OnCompleteWithKill(Platform::Tween tween, std::function<void()> action);
};

} // namespace Coloring1::Common::Extensions
