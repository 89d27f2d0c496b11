/*
 * Scales the points of a stroke by the pressure of the finger that draws it. Process asks
 * PressureOf for one value, passes it through the curve and writes the result to the points that
 * Applies accepts.
 */
#include "coloring/Tools/BindScaleToPressure.h"

#include "platform/input/Input.h"
#include "platform/paint/CanvasInput.h"

#include <algorithm>

namespace Coloring1::Coloring::Tools {

using namespace Platform;

float BindScaleToPressure::PressureOf(const Paint::StrokeContext& stroke) const {
    auto* input = _input.Get();
    if (!input || !Input::touchPressureSupported()) {
        return 1;
    }
    for (const auto& [lineId, context] : input->LineContexts()) {
        // Matched by address: a copy of the stroke would not be found and would get pressure 1.
        if (context != &stroke) {
            continue;
        }
        for (const Touch& touch : Input::Touches()) {
            if (touch.fingerId == lineId) {
                // Keeps the curve's input within 0 to 1; a reading of 1.3 counts as 1.
                return std::clamp(touch.pressure, 0.0f, 1.0f);
            }
        }
        return 1; // the line id is no current touch
    }
    return 1;
}

bool BindScaleToPressure::Process(Paint::StrokeContext& stroke) {
    const float scale = Curve.Evaluate(PressureOf(stroke));
    for (Paint::StrokePoint& point : stroke.points) {
        if (Applies(point)) {
            point.scale = scale;
        }
    }
    return true;
}

void BindScaleToPressure::Register() {
    Paint::BrushNodeRegistry::Register(TYPE_NAME, [] { return std::make_shared<BindScaleToPressure>(); });
}

} // namespace Coloring1::Coloring::Tools
