#pragma once

namespace Platform::Paint {

// A coloring scene's kind of canvas input: its drawing band, its grabbed screen area, the grey test.
enum class PaintingType : int { None = 0, DefaultPaint = 1, NumberPainting = 2, GlowPainting = 3, WaterPainting = 4 };

} // namespace Platform::Paint
