/*
 * Derives a rectangle from its parent's rectangle, the anchors, the pivot and the size delta, and
 * keeps the Transform's local x/y in step with it. Sizes are worked out on demand by walking up
 * the parents, while the anchored position is stored and reconciled in Refresh against the last
 * values written. Setters call Refresh before a change to take in outside moves, and again after
 * it to write the new place.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Transform.h"
#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

namespace {

float& Along(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Get(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

} // namespace

RectTransform& RectTransform::Of(SceneObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) {
        return *existing;
    }
    return *object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
    return Find(sceneObject().Parent());
}

// Without a parent rect transform this is a zero rectangle, so the anchors add nothing and the
// size is sizeDelta alone.
Rect RectTransform::ParentRectValue() const {
    auto* parent = ParentRect();
    return parent ? parent->rect() : Rect{};
}

Rect RectTransform::rect() const {
    Rect parent = ParentRectValue();
    // With a parent 400 wide, anchors 0.25 to 0.75 and sizeDelta 20, the width is 400 * 0.5 + 20 =
    // 220; a pivot of 0.5 then puts x at -110.
    Vector2 size{parent.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
                 parent.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    Rect parent = ParentRectValue();
    Vector2 anchor = _anchorMin + Vector2::Scale(_anchorMax - _anchorMin, _pivot);
    // The parent's rectangle is relative to its own pivot, hence the added corner: with x -200,
    // width 400 and a picked anchor of 0.5 the reference is -200 + 200 = 0.
    return RectMin(parent) + Vector2::Scale(parent.size(), anchor);
}

void RectTransform::Refresh() const {
    Transform& t = transform();
    Vector3 local = t.LocalPosition();
    Vector2 reference = AnchorReference();
    // If the Transform still holds what was written last, the anchored position is kept and the
    // object follows its reference: with anchored x 10, a reference going from 0 to 50 moves local
    // x from 10 to 60.
    if (!_hasWritten || local.x != _written.x || local.y != _written.y) {
        // Moved by someone else (or never placed by us): the Transform wins.
        _anchoredPosition = Vector2{local.x, local.y} - reference;
    }
    Vector2 wanted = reference + _anchoredPosition;
    if (wanted.x != local.x || wanted.y != local.y) {
        t.SetLocalPosition({wanted.x, wanted.y, local.z});
    }
    _written = wanted;
    _hasWritten = true;
}

void RectTransform::RefreshTree() const {
    Refresh();
    for (int i = 0, n = sceneObject().ChildCount(); i < n; ++i) {
        // A child without a rect transform is skipped together with everything below it.
        if (auto* child = Find(sceneObject().GetChild(i))) {
            child->RefreshTree();
        }
    }
}

Vector2 RectTransform::anchoredPosition() const {
    Refresh();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    // Brings _written level with the Transform first; otherwise the second Refresh could see an
    // outside move and replace the new value with the old place.
    Refresh();
    _anchoredPosition = value;
    Refresh();
}

void RectTransform::SizeChanged() {
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::SetAnchorMin(Vector2 value) {
    SetAnchors(value, _anchorMax);
}

void RectTransform::SetAnchorMax(Vector2 value) {
    SetAnchors(_anchorMin, value);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == _anchorMin && max == _anchorMax) {
        return;
    }
    // An outside move has to be turned into an anchored position against the old reference, before
    // new anchors shift that reference.
    Refresh();
    _anchorMin = min;
    _anchorMax = max;
    Refresh();
    SizeChanged();
}

void RectTransform::SetPivot(Vector2 value) {
    if (value == _pivot) {
        return;
    }
    Refresh();
    _pivot = value;
    Refresh();
    SizeChanged();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (value == _sizeDelta) {
        return;
    }
    Refresh();
    _sizeDelta = value;
    Refresh();
    SizeChanged();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // The upper-right corner stays put: with sizeDelta 100, pivot 0.5 and position 0, moving
    // offsetMin from -50 to -30 gives size 80 and position 10, so offsetMax is still 50.
    Vector2 offset = value - offsetMin();
    Vector2 position = anchoredPosition();
    SetSizeDelta(_sizeDelta - offset);
    SetAnchoredPosition(position + Vector2::Scale(offset, Vector2::One() - _pivot));
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - offsetMax();
    Vector2 position = anchoredPosition();
    SetSizeDelta(_sizeDelta + offset);
    SetAnchoredPosition(position + Vector2::Scale(offset, _pivot));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int a = static_cast<int>(axis);
    Rect parent = ParentRectValue();
    Vector2 delta = _sizeDelta;
    // Solves the size formula of rect() for sizeDelta: parent 400, anchor span 0.5 and wanted size
    // 250 give 250 - 200 = 50.
    Along(delta, a) = size - Get(parent.size(), a) * (Get(_anchorMax, a) - Get(_anchorMin, a));
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    Vector2 min = _anchorMin;
    Vector2 max = _anchorMax;
    Along(min, axis) = anchor;
    Along(max, axis) = anchor;
    SetAnchors(min, max);
    Vector2 delta = _sizeDelta;
    Along(delta, axis) = size;
    SetSizeDelta(delta);
    Vector2 position = anchoredPosition();
    float pivot = Get(_pivot, axis);
    // Places the pivot, not the edge: inset 10, size 100 and pivot 0.5 give 60 from the left or
    // bottom and -60 from the right or top.
    Along(position, axis) = fromEnd ? -inset - size * (1 - pivot) : inset + size * pivot;
    SetAnchoredPosition(position);
}

RectTransform& RectTransform::StretchOverParent() {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    SetAnchoredPosition({0, 0});
    return *this;
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    // World corners depend on the place of each ancestor, so the chain of rect transforms is
    // refreshed first. Child before parent is fine, because Refresh needs only the parent's size
    // and pivot, not its position.
    for (auto* node = this; node; node = node->ParentRect()) {
        node->Refresh();
    }
    Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.yMax(), 0}),
            t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.y, 0})};
}

Rect RectTransform::WorldBounds() const {
    auto corners = WorldCorners();
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::WorldToLocal(Vector2 world, Vector2& local) const {
    for (auto* node = this; node; node = node->ParentRect()) {
        node->Refresh();
    }
    const Transform& t = transform();
    // A rectangle scaled to nothing covers nothing (the inverse would map every point to its pivot).
    for (const Transform* node = &t; node; node = node->Parent()) {
        Vector3 scale = node->LocalScale();
        if (std::abs(scale.x) < 1e-6f || std::abs(scale.y) < 1e-6f) {
            return false;
        }
    }
    // Two points of the line, at world z 0 and 1, are taken into local space, and s is where local
    // z becomes 0: origin.z 3 and along.z -1 give s = 3.
    Vector3 origin = t.InverseTransformPoint({world.x, world.y, 0});
    Vector3 along = t.InverseTransformPoint({world.x, world.y, 1}) - origin;
    // The line runs parallel to the plane, so there is no single meeting point and the division
    // below would blow up.
    if (std::abs(along.z) < 1e-6f) {
        return false;
    }
    float s = -origin.z / along.z;
    local = {origin.x + along.x * s, origin.y + along.y * s};
    return std::isfinite(local.x) && std::isfinite(local.y);
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    Vector2 local;
    if (!WorldToLocal(world, local)) {
        return false;
    }
    Rect r = rect();
    // All four edges count as inside, so a point on a border shared by two rectangles is in both.
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

} // namespace Platform::UI
