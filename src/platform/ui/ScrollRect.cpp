/*
 * Moves a content rectangle behind a view rectangle in answer to drags, wheel steps and its own
 * velocity. UpdateBounds measures both in the view's local space, CalculateOffset reads those
 * stored bounds to tell how far the content must go back, and SetContentAnchoredPosition applies a
 * move and measures again. Bounds must therefore be fresh before an offset is asked for.
 * LateUpdate adds glide and spring-back, then compares the result with the last snapshot to decide
 * whether to raise the change event.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/PointerEventData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform::UI {

namespace {

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Of(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// A critically damped spring towards `target`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the target from the side it started on; it then lands
    // exactly there and stops, so the spring does not swing back.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

} // namespace

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) {
        return 0;
    }
    // The result grows ever more slowly and approaches viewSize: 100 past the edge of a 100-unit
    // view gives (1 - 1 / 1.55) * 100, about 35.5.
    float magnitude = (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize;
    return overStretching < 0 ? -magnitude : magnitude;
}

RectTransform& ScrollRect::viewRect() const {
    if (auto* viewport = _viewport.Get()) {
        return *viewport;
    }
    return RectTransform::Of(sceneObject());
}

void ScrollRect::OnEnable() {
    // Drops the snapshot, so the first LateUpdate with content after enabling records a new one
    // without raising onValueChanged.
    _hasPrev = false;
}

void ScrollRect::OnDisable() {
    // A drag cut off by disabling must not carry on, nor an old glide resume, when the component
    // is enabled again.
    _dragging = false;
    _scrolling = false;
    _velocity = {};
}

void ScrollRect::UpdateBounds() {
    RectTransform& view = viewRect();
    _viewBounds = view.rect();
    RectTransform* content = _content.Get();
    if (!content) {
        _contentBounds = {};
        return;
    }
    // WorldCorners also refreshes the content and its parents. All four corners are measured
    // because the content may be scaled or turned relative to the view.
    auto corners = content->WorldCorners();
    const Transform& viewTransform = view.transform();
    Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 max{-min.x, -min.y};
    for (const auto& corner : corners) {
        Vector3 local = viewTransform.InverseTransformPoint(corner);
        min = {std::min(min.x, local.x), std::min(min.y, local.y)};
        max = {std::max(max.x, local.x), std::max(max.y, local.y)};
    }
    // Content smaller than the view is treated as view-sized about its pivot, so it rests at its pivot.
    Vector2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // A view 300 tall with content 200 tall and pivot y 1 lacks 100: the minimum drops by 100
        // and the top stays, so short content rests at the top.
        float missing = Of(_viewBounds.size(), axis) - (Of(max, axis) - Of(min, axis));
        if (missing > 0) {
            At(min, axis) -= missing * Of(pivot, axis);
            At(max, axis) += missing * (1 - Of(pivot, axis));
        }
    }
    _contentBounds = {min.x, min.y, max.x - min.x, max.y - min.y};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) {
        return offset;
    }
    // Shifts the stored bounds instead of the content, so a move can be tried before it is made.
    // With view and content both starting at x 0, a delta of 20 opens a gap on the left and the
    // offset is -20.
    Vector2 min = _contentBounds.min() + delta;
    Vector2 max = _contentBounds.max() + delta;
    if (_horizontal) {
        if (min.x > _viewBounds.x) {
            offset.x = _viewBounds.x - min.x;
        } else if (max.x < _viewBounds.xMax()) {
            offset.x = _viewBounds.xMax() - max.x;
        }
    }
    if (_vertical) {
        if (max.y < _viewBounds.yMax()) {
            offset.y = _viewBounds.yMax() - max.y;
        } else if (min.y > _viewBounds.y) {
            offset.y = _viewBounds.y - min.y;
        }
    }
    return offset;
}

bool ScrollRect::LocalCursor(const PointerEventData& data, Vector2& local) const {
    Vector2 world = data.position;
    // Without a canvas above, the pointer position is used as the world position unchanged.
    if (auto* canvas = GetComponentInParent<Canvas>(); canvas && !canvas->ScreenToWorld(data.position, world)) {
        return false;
    }
    return viewRect().WorldToLocal(world, local);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = _content.Get();
    if (!content) {
        return;
    }
    Vector2 current = content->anchoredPosition();
    if (!_horizontal) {
        position.x = current.x;
    }
    if (!_vertical) {
        position.y = current.y;
    }
    // Bounds are measured again only after a real move, so callers can go on using them.
    if (position != current) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!IsActive()) {
        return;
    }
    UpdateBounds();
    if (!LocalCursor(data, _pointerStartLocalCursor)) {
        return;
    }
    // OnDrag works from this start pair instead of adding up steps, so travel lost to an edge is
    // won back at the same cursor position and rounding does not build up.
    _contentStartPosition = _content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!_dragging || !IsActive()) {
        return;
    }
    Vector2 local;
    if (!LocalCursor(data, local)) {
        return;
    }
    UpdateBounds();
    Vector2 position = _contentStartPosition + (local - _pointerStartLocalCursor);
    Vector2 offset = CalculateOffset(position - _content->anchoredPosition());
    // First puts the content fully back at the edge; Elastic then returns part of the overshoot.
    // Dragged 100 past the left edge of a 300-wide view, the offset is -100 and the content ends
    // about 46.5 past the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (Of(offset, axis) != 0) {
                At(position, axis) -= RubberDelta(Of(offset, axis), Of(_viewBounds.size(), axis));
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!IsActive()) {
        return;
    }
    // Pending layout changes can resize the content, so they are settled before measuring.
    LayoutRebuilder::Rebuild();
    UpdateBounds();
    // A wheel turned away from the user shows what lies above: the content moves down.
    Vector2 delta{data.scrollDelta.x, -data.scrollDelta.y};
    // With one scrolling axis the stronger wheel direction drives it: (5, 2) on a vertical list
    // becomes (0, 5).
    if (_vertical && !_horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0;
    }
    if (_horizontal && !_vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0;
    }
    // Lasts until the end of the next LateUpdate that has content, where it makes the elastic
    // spring three times slower.
    _scrolling = delta.x != 0 || delta.y != 0;
    Vector2 position = _content->anchoredPosition() + delta * scrollSensitivity;
    // Only Clamped is corrected here; Elastic may overshoot and is pulled back in LateUpdate.
    if (movementType == MovementType::Clamped) {
        position += CalculateOffset(position - _content->anchoredPosition());
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.Get();
    if (!content) {
        return;
    }
    LayoutRebuilder::Rebuild();
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    // A zero time step skips all movement, which also protects the division by dt below; changes
    // are still reported.
    if (dt > 0) {
        // During a drag the position belongs to OnDrag, so neither spring nor glide may touch it.
        if (!_dragging && (offset != Vector2{} || _velocity != Vector2{})) {
            Vector2 position = content->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                if (!(axis == 0 ? _horizontal : _vertical)) {
                    At(_velocity, axis) = 0;
                    continue;
                }
                if (movementType == MovementType::Elastic && Of(offset, axis) != 0) {
                    float speed = Of(_velocity, axis);
                    float smoothTime = _scrolling ? elasticity * 3 : elasticity;
                    At(position, axis) =
                        SmoothDamp(Of(position, axis), Of(position, axis) + Of(offset, axis), speed, smoothTime, dt);
                    At(_velocity, axis) = std::abs(speed) < 1 ? 0 : speed;
                } else if (inertia) {
                    // Raising the rate to dt makes the slowdown independent of frame rate: at
                    // 0.135, a speed of 1000 falls to about 367 after half a second, however many
                    // frames that took.
                    At(_velocity, axis) *= std::pow(decelerationRate, dt);
                    if (std::abs(Of(_velocity, axis)) < 1) {
                        At(_velocity, axis) = 0;
                    }
                    At(position, axis) += Of(_velocity, axis) * dt;
                } else {
                    At(_velocity, axis) = 0;
                }
            }
            if (movementType == MovementType::Clamped) {
                UpdateBounds();
                position += CalculateOffset(position - content->anchoredPosition());
            }
            SetContentAnchoredPosition(position);
        }
        if (_dragging && inertia) {
            // _prevPosition still holds the last snapshot here, since UpdatePrevData runs further
            // down. Blending smooths uneven pointer steps: dt 0.02 weighs the fresh speed by 0.2,
            // and from 0.1 on it replaces the old one.
            Vector2 fresh = (content->anchoredPosition() - _prevPosition) / dt;
            _velocity = Vector2::Lerp(_velocity, fresh, std::min(1.0f, dt * 10));
        }
    }
    // Bounds are compared as well as position, because a resized view or content changes the
    // normalized position without a move.
    if (!_hasPrev || _contentBounds != _prevContentBounds || _viewBounds != _prevViewBounds ||
        content->anchoredPosition() != _prevPosition) {
        if (_hasPrev) {
            onValueChanged.Invoke(normalizedPosition());
        }
        UpdatePrevData();
    }
    _scrolling = false;
}

void ScrollRect::UpdatePrevData() {
    RectTransform* content = _content.Get();
    _prevPosition = content ? content->anchoredPosition() : Vector2{};
    _prevContentBounds = _contentBounds;
    _prevViewBounds = _viewBounds;
    _hasPrev = true;
}

float ScrollRect::horizontalNormalizedPosition() const {
    // Reading the position refreshes the stored bounds, hence the cast.
    auto* self = const_cast<ScrollRect*>(this);
    self->UpdateBounds();
    if (_contentBounds.width <= _viewBounds.width) {
        return _viewBounds.x > _contentBounds.x ? 1 : 0;
    }
    // With the view at x 0 and 300 wide, and the content at x -100 and 500 wide, this is 100 / 200
    // = 0.5. The early return covers equal widths, which would divide by zero.
    return (_viewBounds.x - _contentBounds.x) / (_contentBounds.width - _viewBounds.width);
}

float ScrollRect::verticalNormalizedPosition() const {
    auto* self = const_cast<ScrollRect*>(this);
    self->UpdateBounds();
    if (_contentBounds.height <= _viewBounds.height) {
        return _viewBounds.y > _contentBounds.y ? 1 : 0;
    }
    return (_viewBounds.y - _contentBounds.y) / (_contentBounds.height - _viewBounds.height);
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = _content.Get();
    if (!content) {
        return;
    }
    LayoutRebuilder::Rebuild();
    UpdateBounds();
    float hidden = Of(_contentBounds.size(), axis) - Of(_viewBounds.size(), axis);
    // The inverse of the getters: value 0.5 with 200 hidden puts the content's minimum 100 below
    // the view's. Values outside 0 to 1 are not clamped and lead past the edges.
    float wantedMin = Of(_viewBounds.min(), axis) - value * hidden;
    float shift = wantedMin - Of(_contentBounds.min(), axis);
    if (std::abs(shift) > 0.01f) {
        Vector2 position = content->anchoredPosition();
        At(position, axis) += shift;
        // Goes straight to the content, so it also works on an axis that dragging leaves alone and
        // does not pass through an overridden SetContentAnchoredPosition.
        content->SetAnchoredPosition(position);
        At(_velocity, axis) = 0;
        UpdateBounds();
    }
}

} // namespace Platform::UI
