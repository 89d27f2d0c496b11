/*
 * Sums up the children's sizes and then places them in a row or a column. CalcAlongAxis stores the
 * totals for an axis, and SetChildrenAlongAxis reads them back to share out the real size, so the
 * calculation for an axis has to come before its layout. Both get a child's numbers from
 * GetChildSizes, which keeps the totals and the shares in step.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include "platform/ui/LayoutUtility.h"

#include <algorithm>

namespace Platform::UI {

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

// A child whose size isn't controlled counts its own size as both min and preferred. Force expand
// can still make it flexible, in which case its slot grows while the child keeps its size.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        min = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand) {
        flexible = std::max(flexible, 1.0f);
    }
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = static_cast<float>(axis == 0 ? _padding.horizontal() : _padding.vertical());
    bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
    bool forceExpand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0;
    // True when the axis runs across the group: a column (isVertical) on axis 0, or a row on axis
    // 1. Sizes are summed along the group but the largest one counts across it.
    bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = rectChildren();
    for (auto* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added a spacing after the last child too. Children of 50, 30 and 20 with spacing 10
    // and padding 20 reach 150, and 140 is right. An empty group added none, so nothing is taken
    // off.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    // A child may report a preferred size below its min, so the total is raised to keep preferred
    // from falling under min.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    Rect own = rectTransform().rect();
    float size = axis == 0 ? own.width : own.height;
    bool controlSize = axis == 0 ? _childControlWidth : _childControlHeight;
    bool forceExpand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    float alignmentOnAxis = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = rectChildren();
    int count = static_cast<int>(children.size());
    // Reversal changes just the order of visiting, so the first slot goes to the last child: with
    // 3 children, i = 0 reads index 2.
    auto childAt = [&](int i) { return children[static_cast<std::size_t>(_reverseArrangement ? count - 1 - i : i)]; };

    if (alongOtherAxis) {
        float innerSize = size - static_cast<float>(axis == 0 ? _padding.horizontal() : _padding.vertical());
        for (int i = 0; i < count; ++i) {
            RectTransform& child = *childAt(i);
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            // With an inner size of 180, a child of min 50 and preferred 100 gets 100, or the full
            // 180 when flexible; with an inner size of 30 it keeps its min of 50 and overflows.
            // Both upper bounds include min because std::clamp needs low <= high.
            float required = std::clamp(innerSize, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
            float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                float own = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
                // The child keeps its size and is aligned within the slot: a slot of 180, a child
                // of 100 and alignment 0.5 move it by 40.
                SetChildAlongAxis(child, axis, start + (required - own) * alignmentOnAxis);
            }
        }
        return;
    }

    float position = static_cast<float>(axis == 0 ? _padding.left : _padding.top);
    float flexibleMultiplier = 0;
    // The total preferred size includes padding, so the surplus is free room. If nothing is
    // flexible the whole block is aligned, and its padding is taken off first because
    // GetStartOffset is given content sizes here. Otherwise the surplus is split per flexible
    // unit: 90 over a total of 3 gives a child of flexible 2 another 60.
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0) {
            float padding = static_cast<float>(axis == 0 ? _padding.horizontal() : _padding.vertical());
            position = GetStartOffset(axis, GetTotalPreferredSize(axis) - padding);
        } else {
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0;
    // The share of the way from min to preferred, the same for the whole group: totals of 100 and
    // 200 in a size of 150 give 0.5. Equal totals are left out to avoid dividing by zero. Below
    // the total min it stays 0, so children keep their mins and run past the end.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minMaxLerp = std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
                                0.0f, 1.0f);
    }
    for (int i = 0; i < count; ++i) {
        RectTransform& child = *childAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, position, childSize);
        } else {
            float own = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
            SetChildAlongAxis(child, axis, position + (childSize - own) * alignmentOnAxis);
        }
        // Moves on by the slot size, not the child's own size, so uncontrolled children still take
        // up their share of the room.
        position += childSize + _spacing;
    }
}

} // namespace Platform::UI
