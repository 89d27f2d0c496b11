/*
 * Builds tweens of UI properties by handing Tween::To a getter, a setter, an end value and the
 * animated object as the target. Rounding for snapping happens inside the setters, so it applies
 * to each value written and not just to the end value. The lambdas hold the object by reference,
 * so a tween must not step once that object is gone; passing the same object as target is what
 * ties the two lifetimes together.
 */
#include "platform/ui/UiTweens.h"

#include <cmath>

namespace Platform::UI {

namespace {

// std::round takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
float Snap(float v, bool snapping) {
    return snapping ? std::round(v) : v;
}
Vector2 Snap(Vector2 v, bool snapping) {
    return {Snap(v.x, snapping), Snap(v.y, snapping)};
}

} // namespace

Tween UiTweens::Color(Graphic& graphic, Platform::Color end, float duration) {
    return Tween::To<Platform::Color>(
        graphic, [&graphic] { return graphic.color(); }, [&graphic](Platform::Color c) { graphic.SetColor(c); }, end,
        duration);
}

Tween UiTweens::Fade(Graphic& graphic, float endAlpha, float duration) {
    return Tween::To<float>(
        graphic, [&graphic] { return graphic.color().a; },
        [&graphic](float a) { graphic.SetColor(graphic.color().WithAlpha(a)); }, endAlpha, duration);
}

Tween UiTweens::AnchorPos(RectTransform& rect, Vector2 end, float duration, bool snapping) {
    return Tween::To<Vector2>(
        rect, [&rect] { return rect.anchoredPosition(); },
        [&rect, snapping](Vector2 p) { rect.SetAnchoredPosition(Snap(p, snapping)); }, end, duration);
}

// Reads and writes x alone, so another tween can move y at the same time.
Tween UiTweens::AnchorPosX(RectTransform& rect, float end, float duration, bool snapping) {
    return Tween::To<float>(
        rect, [&rect] { return rect.anchoredPosition().x; },
        [&rect, snapping](float x) { rect.SetAnchoredPositionX(Snap(x, snapping)); }, end, duration);
}

Tween UiTweens::AnchorPosY(RectTransform& rect, float end, float duration, bool snapping) {
    return Tween::To<float>(
        rect, [&rect] { return rect.anchoredPosition().y; },
        [&rect, snapping](float y) { rect.SetAnchoredPositionY(Snap(y, snapping)); }, end, duration);
}

Tween UiTweens::SizeDelta(RectTransform& rect, Vector2 end, float duration, bool snapping) {
    return Tween::To<Vector2>(
        rect, [&rect] { return rect.sizeDelta(); },
        [&rect, snapping](Vector2 s) { rect.SetSizeDelta(Snap(s, snapping)); }, end, duration);
}

} // namespace Platform::UI
