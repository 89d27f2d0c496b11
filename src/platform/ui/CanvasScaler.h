#pragma once
// CanvasScaler: the scale factor of a root canvas, so that the UI is laid out in canvas units.
//
//  ConstantPixelSize     the factor is `scaleFactor` (canvas unit = pixel at 1)
//  ScaleWithScreenSize   the reference resolution (1920 x 1080) is scaled to the screen:
//      MatchWidthOrHeight  the width ratio at match 0, the height ratio at 1, blended in between on a
//                          log scale (so 0.5 is the geometric mean)
//      Expand / Shrink     the smaller / larger of the two ratios (the whole reference stays visible /
//                          the canvas fills the screen)

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace Platform::UI {

class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    static constexpr Vector2 REFERENCE_RESOLUTION{1920, 1080};

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;
    Vector2 referenceResolution = REFERENCE_RESOLUTION;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;

    float ScaleFactorFor(Vector2 screen) const;
};

} // namespace Platform::UI
