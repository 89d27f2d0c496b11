/*
 * Changes to color, tint or layout end in a version bump, which tells cached meshes to redraw.
 * Layout changes also mark the rect for rebuild. Both cross-fades go through StartTintTween, so a
 * single tween drives the tint.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Mask.h"

namespace Platform::UI {

void Graphic::SetColor(Color color) {
    if (color != _color) {
        _color = color;
        SetVerticesDirty();
    }
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

void Graphic::SetLayoutDirty() {
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    SetVerticesDirty();
}

void Graphic::OnDisable() {
    SetLayoutDirty();
}

bool Graphic::Raycast(Vector2 world) const {
    if (!rectTransform().ContainsWorldPoint(world)) {
        return false;
    }
    return Mask::PassesMasks(sceneObject(), world);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // Only alpha changes; the tint's current red, green and blue become part of the target.
    StartTintTween(_tint.WithAlpha(alpha), duration, ignoreTimeScale);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    StartTintTween(useAlpha ? target : target.WithAlpha(_tint.a), duration, ignoreTimeScale);
}

void Graphic::StartTintTween(Color target, float duration, bool ignoreTimeScale) {
    // The running fade is stopped first, or two tweens would write _tint in turn. The new one
    // starts from the tint reached so far.
    _tintTween.Kill();
    // A disabled or inactive graphic takes the target at once instead of fading.
    if (duration <= 0 || !IsActiveAndEnabled()) {
        _tint = target;
        SetVerticesDirty();
        return;
    }
    _tintTween = Tween::To<Color>(
                     *this, [this] { return _tint; },
                     [this](Color c) {
                         _tint = c;
                         SetVerticesDirty();
                     },
                     target, duration)
                     .SetEase(Ease::Linear)
                     .SetUnscaledTime(ignoreTimeScale);
}

} // namespace Platform::UI
