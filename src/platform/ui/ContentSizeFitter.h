#pragma once
// ContentSizeFitter: sizes its own object to the min or preferred size its layout elements report (a
// layout group on the same object, a text), per axis.

#include "platform/core/Component.h"
#include "platform/ui/LayoutInterfaces.h"

namespace Platform::UI {

class ContentSizeFitter final : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit() const { return _horizontalFit; }
    FitMode verticalFit() const { return _verticalFit; }
    void SetHorizontalFit(FitMode mode);
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    void Fit(int axis);
    void SetDirty();

    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
};

} // namespace Platform::UI
