#pragma once
// Tweens of UI properties. The graphic (or the rect transform) is the target: destroying it stops them,
// and Tweens::Kill(graphic) / Tweens::Kill(rectTransform) kill them.

#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

class UiTweens {
public:
    static Tween Color(Graphic& graphic, Platform::Color end, float duration);
    // The color's alpha only; red, green and blue are read each frame and kept.
    static Tween Fade(Graphic& graphic, float endAlpha, float duration);
    // With `snapping` the position lands on whole canvas units every frame.
    static Tween AnchorPos(RectTransform& rect, Vector2 end, float duration, bool snapping = false);
    static Tween AnchorPosX(RectTransform& rect, float end, float duration, bool snapping = false);
    static Tween AnchorPosY(RectTransform& rect, float end, float duration, bool snapping = false);
    static Tween SizeDelta(RectTransform& rect, Vector2 end, float duration, bool snapping = false);
};

} // namespace Platform::UI
