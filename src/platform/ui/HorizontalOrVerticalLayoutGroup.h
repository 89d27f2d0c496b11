#pragma once
// Horizontal and vertical layout groups: children in a row (left to right) or a column (top to bottom).
//
// Along the group's axis the children get their min sizes, grow towards their preferred sizes as room
// allows and share what is left by their flexible sizes; across it each child fills the room up to its
// preferred size (more when flexible). With `childControl` off a child keeps its own size on that axis
// and is only placed; `childForceExpand` makes every child at least flexible 1.

#include "platform/ui/LayoutGroup.h"

namespace Platform::UI {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return _spacing; }
    void SetSpacing(float spacing) { SetProperty(_spacing, spacing); }
    bool childForceExpandWidth() const { return _childForceExpandWidth; }
    bool childForceExpandHeight() const { return _childForceExpandHeight; }
    void SetChildForceExpandWidth(bool value) { SetProperty(_childForceExpandWidth, value); }
    void SetChildForceExpandHeight(bool value) { SetProperty(_childForceExpandHeight, value); }
    bool childControlWidth() const { return _childControlWidth; }
    bool childControlHeight() const { return _childControlHeight; }
    void SetChildControlWidth(bool value) { SetProperty(_childControlWidth, value); }
    void SetChildControlHeight(bool value) { SetProperty(_childControlHeight, value); }
    bool reverseArrangement() const { return _reverseArrangement; }
    void SetReverseArrangement(bool value) { SetProperty(_reverseArrangement, value); }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;

    float _spacing = 0;
    bool _childForceExpandWidth = true;
    bool _childForceExpandHeight = true;
    bool _childControlWidth = true;
    bool _childControlHeight = true;
    bool _reverseArrangement = false;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void LayOutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void LayOutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void LayOutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void LayOutVertical() override { SetChildrenAlongAxis(1, true); }
};

} // namespace Platform::UI
