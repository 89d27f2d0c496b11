/*
 * Works out how many screen pixels one canvas unit covers, from the screen size and the chosen
 * scale mode.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    // Sizes of zero or less also end here, which keeps the divisions and logarithms below valid.
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0 ||
        screen.x <= 0 || screen.y <= 0) {
        return scaleFactor > 0 ? scaleFactor : 1;
    }
    float wide = screen.x / referenceResolution.x;
    float tall = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(wide, tall);
    case ScreenMatchMode::Shrink:
        return std::max(wide, tall);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Blending logarithms treats doubling and halving as equal steps: wide 2 and tall 0.5 at match
    // 0.5 give 1, where a plain average would give 1.25.
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float logWidth = std::log2(wide);
    float logHeight = std::log2(tall);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

} // namespace Platform::UI
