#pragma once
// RectTransform: the 2D layout of a UI object, kept as a component beside the object's Transform.
//
// The rectangle is placed in its parent's rectangle by two anchors (fractions of the parent's size) and a
// pivot (a fraction of its own size). Its size is the anchors' span of the parent plus `sizeDelta`; its
// `anchoredPosition` is the pivot's offset from the anchor reference point (the point between the anchors
// that the pivot picks).
//
// The Transform stays the single truth for position, rotation and scale, so transform tweens and world
// moves work on UI objects unchanged. The rect transform writes the Transform's local x/y from the anchored
// position and notices when someone else moved it (the local x/y differ from what it last wrote): it then
// takes the anchored position from the Transform. A parent that changes size moves its children so that
// their anchored positions hold. Every read brings the object up to date first; the canvas brings its
// whole tree up to date once before drawing and hit testing.
//
// Index: lookup · anchors and size · position · geometry · hit test.

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/Rect.h"

#include <array>

namespace Platform::UI {

// Corners of a rect as vectors.
constexpr Vector2 RectMin(const Rect& r) {
    return {r.x, r.y};
}
constexpr Vector2 RectMax(const Rect& r) {
    return {r.xMax(), r.yMax()};
}

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class Edge { Left, Right, Bottom, Top };

class RectTransform final : public Component {
public:
    // --- lookup
    // The object's rect transform, added when it has none.
    static RectTransform& Of(SceneObject& object);
    static RectTransform* Find(const SceneObject* object) {
        return object ? object->GetComponent<RectTransform>() : nullptr;
    }
    RectTransform* ParentRect() const;

    // --- anchors and size
    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    // Keeps the anchored position, so the rectangle turns about the new pivot.
    void SetPivot(Vector2 value);
    void SetSizeDelta(Vector2 value);
    // Lower-left and upper-right corner offsets from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Size along `axis` becomes `size`, whatever the anchors span.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Pins the rectangle to one parent edge at `inset` from it with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Covers the parent's rectangle exactly, whatever its size later becomes; the pivot is kept.
    RectTransform& StretchOverParent();

    // --- position
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    void SetAnchoredPositionX(float x) { SetAnchoredPosition({x, anchoredPosition().y}); }
    void SetAnchoredPositionY(float y) { SetAnchoredPosition({anchoredPosition().x, y}); }
    // Brings this object's Transform up to date with its parent's rectangle.
    void Refresh() const;
    // Refresh of this object and its whole subtree, parents first.
    void RefreshTree() const;

    // --- geometry
    // Rectangle in local space: the pivot is at (0, 0).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Lower left, upper left, upper right, lower right, in world space.
    std::array<Vector3, 4> WorldCorners() const;
    // Axis-aligned bounds of the world corners (world x/y).
    Rect WorldBounds() const;

    // --- hit test
    // The point where the line through world (x, y) along z meets the rectangle's plane, in local space.
    // False when the rectangle is turned edge-on.
    bool WorldToLocal(Vector2 world, Vector2& local) const;
    bool ContainsWorldPoint(Vector2 world) const;

private:
    void SizeChanged();
    Vector2 AnchorReference() const;
    Rect ParentRectValue() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
    mutable Vector2 _anchoredPosition{};
    mutable Vector2 _written{};
    mutable bool _hasWritten = false;
};

} // namespace Platform::UI
