#pragma once
// A whole stroke of a brush along a path of canvas points, as the canvas input would drive it.

#include "platform/paint/Brushes.h"
#include "platform/paint/PaintCanvas.h"

#include <vector>

namespace PaintTest {

inline void Stroke(Platform::Paint::PaintCanvas& canvas, Platform::Paint::Brush& brush, Platform::Color color,
                   const std::vector<Platform::Vector2>& path) {
    Platform::Paint::StrokeContext stroke;
    stroke.canvas = &canvas;
    stroke.settings.color = color;
    canvas.BeginStroke();
    brush.BeginStroke(stroke);
    for (auto p : path) {
        brush.Step(stroke, {.position = p});
    }
    brush.EndStroke(stroke);
    canvas.EndStroke();
}

} // namespace PaintTest
