#pragma once
// LayoutGroup: base of the components that place their children (horizontal, vertical, grid).
//
// Children that take part: active, with a rect transform, not ignoring layout, in sibling order. A group
// notices children switched on or off, added, removed or reordered once a frame (before layout runs) and
// marks itself dirty then, as it does when its own size changed (a stretched parent resized); its settings
// mark it dirty when they change.

#include "platform/core/Component.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <vector>

namespace Platform::UI {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    RectOffset padding() const { return _padding; }
    void SetPadding(RectOffset padding);
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    void CalculateLayoutInputHorizontal() override;
    void SetLayoutHorizontal() final { LayOutHorizontal(); }
    void SetLayoutVertical() final;
    float minWidth() const override { return _totalMin.x; }
    float preferredWidth() const override { return _totalPreferred.x; }
    float flexibleWidth() const override { return _totalFlexible.x; }
    float minHeight() const override { return _totalMin.y; }
    float preferredHeight() const override { return _totalPreferred.y; }
    float flexibleHeight() const override { return _totalFlexible.y; }

    RectTransform& rectTransform() const { return RectTransform::Of(sceneObject()); }
    const std::vector<RectTransform*>& rectChildren() const { return _rectChildren; }
    void SetDirty();

    // Every enabled group looks at its children; those that changed mark themselves dirty.
    static void CheckChildrenOfAll();

protected:
    virtual void LayOutHorizontal() = 0;
    virtual void LayOutVertical() = 0;
    void OnEnable() override;
    void OnDisable() override;

    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetTotalMinSize(int axis) const { return axis == 0 ? _totalMin.x : _totalMin.y; }
    float GetTotalPreferredSize(int axis) const { return axis == 0 ? _totalPreferred.x : _totalPreferred.y; }
    float GetTotalFlexibleSize(int axis) const { return axis == 0 ? _totalFlexible.x : _totalFlexible.y; }
    // Where a block of `requiredSpaceWithoutPadding` starts along `axis` (from the left or the top).
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places a child from the left or the top edge, with or without setting its size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    template <typename T> void SetProperty(T& field, T value) {
        if (field != value) {
            field = value;
            SetDirty();
        }
    }

    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;

private:
    std::uint64_t ChildSignature() const;

    std::vector<RectTransform*> _rectChildren;
    Vector2 _totalMin{};
    Vector2 _totalPreferred{};
    Vector2 _totalFlexible{};
    std::uint64_t _signature = 0;
};

} // namespace Platform::UI
