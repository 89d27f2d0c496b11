/*
 * Maps a value between two bounds to the anchors of a fill and a handle, and maps a pointer
 * position back to a value. Writes to _value go through Set, which limits the value, redraws, and
 * then raises onValueChanged if asked. A press or drag is taken from screen to world to the area's
 * local space, becomes a fraction from 0 to 1, and joins that same path. The setters of the bounds
 * redraw by themselves as well, because Set stops early when the value stays the same.
 */
#include "platform/ui/Slider.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

void Slider::SetMinValue(float value) {
    _minValue = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    _maxValue = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (std::abs(_maxValue - _minValue) < 1e-9f) {
        return 0;
    }
    // A range given backwards works too: min 10, max 0 and value 4 give -6 / -10 = 0.6.
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(_minValue + (_maxValue - _minValue) * value);
}

void Slider::Set(float value, bool notify) {
    // std::clamp needs its lower bound first, and _minValue may be the larger of the two.
    float lo = std::min(_minValue, _maxValue);
    float hi = std::max(_minValue, _maxValue);
    float clamped = std::clamp(value, lo, hi);
    if (_wholeNumbers) {
        clamped = std::round(clamped);
    }
    // Compared after clamping and rounding, so a drag that stays within one whole number raises no
    // event.
    if (clamped == _value) {
        return;
    }
    _value = clamped;
    UpdateVisuals();
    if (notify) {
        onValueChanged.Invoke(_value);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    auto along = [a](Vector2& v) -> float& { return a == 0 ? v.x : v.y; };
    if (auto* fill = _fillRect.Get()) {
        Vector2 min = fill->anchorMin();
        Vector2 max = fill->anchorMax();
        auto* image = fill->sceneObject().GetComponent<Image>();
        if (image && image->type() == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else {
            // Reversed, a value of 0.25 stretches the fill over anchors 0.75 to 1, and the handle
            // below goes to 0.75.
            along(min) = reversed() ? 1 - n : 0;
            along(max) = reversed() ? 1 : n;
            fill->SetAnchors(min, max);
        }
    }
    if (auto* handle = _handleRect.Get()) {
        Vector2 min = handle->anchorMin();
        Vector2 max = handle->anchorMax();
        along(min) = along(max) = reversed() ? 1 - n : n;
        handle->SetAnchors(min, max);
    }
}

// Measures in the parent of the fill, or else of the handle, because their anchors are fractions
// of that rect. A position that can't be converted, or an area without size, leaves the value as
// it was.
void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* area = nullptr;
    if (auto* fill = _fillRect.Get()) {
        area = fill->ParentRect();
    }
    if (auto* handle = _handleRect.Get(); !area && handle) {
        area = handle->ParentRect();
    }
    if (!area) {
        area = &RectTransform::Of(sceneObject());
    }
    Canvas* canvas = GetComponentInParent<Canvas>();
    Vector2 world = data.position;
    if (canvas && !canvas->ScreenToWorld(data.position, world)) {
        return;
    }
    Vector2 local;
    if (!area->WorldToLocal(world, local)) {
        return;
    }
    Rect r = area->rect();
    float size = axis() == 0 ? r.width : r.height;
    if (size <= 0) {
        return;
    }
    // In an area 200 wide that starts at -100, a pointer at local x -50 gives 0.25, or 0.75 when
    // reversed.
    float t = std::clamp(((axis() == 0 ? local.x - r.x : local.y - r.y)) / size, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    if (!IsInteractable()) {
        return;
    }
    Selectable::OnPointerDown(data);
    UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) {
        UpdateDrag(data);
    }
}

} // namespace Platform::UI
