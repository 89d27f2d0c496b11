#pragma once
// Graphic: base of what a canvas draws (images, raw images, texts). It carries a color, a raycast-target
// flag and a cross-fade tint applied on top of the color, which transitions and fades animate without
// touching the color a caller set.
//
// Hit test: the point lies in the rect (turned and scaled with the object) and inside every mask above.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>

namespace Platform::UI {

class Canvas;

class Graphic : public Component {
public:
    Color color() const { return _color; }
    void SetColor(Color color);
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    RectTransform& rectTransform() const { return RectTransform::Of(sceneObject()); }
    // The nearest canvas above (or on) the object.
    Canvas* canvas() const;

    // `world` is a point on the canvas plane (screen pixels for an overlay canvas).
    virtual bool Raycast(Vector2 world) const;

    // Fades the tint's alpha to `alpha` (the color stays as set), linearly; 0 s sets it at once.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // Fades the tint to `target` (its alpha too when `useAlpha`).
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    Color tint() const { return _tint; }
    // What is drawn: the color times the tint.
    Color DrawColor() const { return _color * _tint; }

    // Bumped by every change that alters the drawn geometry or color, so cached meshes know they are stale.
    std::uint32_t version() const { return _version; }
    void SetVerticesDirty() { ++_version; }
    void SetLayoutDirty();

protected:
    void OnEnable() override { SetLayoutDirty(); }
    void OnDisable() override;

    Color _color = Color::White();
    bool _raycastTarget = true;

private:
    void StartTintTween(Color target, float duration, bool ignoreTimeScale);

    Color _tint = Color::White();
    Tween _tintTween;
    std::uint32_t _version = 1;
};

} // namespace Platform::UI
