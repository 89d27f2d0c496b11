/*
 * Decides whether a stroke may start by comparing the region pixel under the tap with the greys in
 * the line configuration, and reports the outcome through events. Painting types other than number
 * painting keep the base class's rule.
 */
#include "modes/number/NumberCanvasInput.h"

#include "modes/number/GrayTone.h"

#include "platform/paint/CanvasController.h"
#include "platform/paint/LineConfig.h"

namespace Coloring1::Modes::Number {

using Platform::Color;

bool NumberCanvasInput::StrokeStartAllowed(Platform::Vector2 position, Platform::Vector2 screen) {
    if (!_lineConfig || _lineConfig->paintingType != Platform::Paint::PaintingType::NumberPainting) {
        return ColoringCanvasInput::StrokeStartAllowed(position, screen);
    }
    auto byte = _canvasController ? _canvasController->RegionPixel(position) : std::nullopt;
    if (!byte) {
        return false;
    }
    Color pixel = Color::FromBytes(byte->r, byte->g, byte->b, byte->a);
    // Order 0 or an empty grey list counts as no bucket selected; the tap is still reported, so
    // the buckets can hint.
    if (_lineConfig->currentOrder == 0 || _lineConfig->grayColors.empty()) {
        OnGrayColorFalseClicked.Invoke(pixel);
        return false;
    }
    // Copies: a listener may switch buckets and so replace the line configuration's list.
    const std::vector<Color> grays = _lineConfig->grayColors;
    const int order = _lineConfig->currentOrder;
    bool matched = false;
    for (const Color& gray : grays) {
        if (SameGray(gray, pixel)) {
            matched = true;
            // Raised once per matching list entry, and before the function returns, so listeners
            // run before the stroke is allowed.
            OnGrayColorTrueClicked.Invoke(gray, order);
            OnDrawEnd.Invoke(position);
        }
    }
    if (!matched) {
        OnGrayColorFalseClicked.Invoke(pixel);
    }
    return matched;
}

} // namespace Coloring1::Modes::Number
