/*
 * A new fit mode, like enabling or disabling, only marks the layout for rebuild; the size itself
 * is written in Fit, which the layout overrides call once per axis.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (mode != _horizontalFit) {
        _horizontalFit = mode;
        SetDirty();
    }
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (mode != _verticalFit) {
        _verticalFit = mode;
        SetDirty();
    }
}

void ContentSizeFitter::SetDirty() {
    LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(sceneObject()));
}

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? _horizontalFit : _verticalFit;
    // An unconstrained axis keeps the size it has, so one axis can be fitted while the other stays
    // set by hand.
    if (mode == FitMode::Unconstrained) {
        return;
    }
    RectTransform& rect = RectTransform::Of(sceneObject());
    float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
    rect.SetSizeWithCurrentAnchors(axis == 0 ? Axis::Horizontal : Axis::Vertical, size);
}

} // namespace Platform::UI
