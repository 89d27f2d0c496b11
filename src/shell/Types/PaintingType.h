#pragma once

// The painting type of a coloring scene's canvas input: drawing band, grabbed area, grey test.
enum class PaintingType : int { None = 0, DefaultPaint = 1, NumberPainting = 2, GlowPainting = 3, WaterPainting = 4 };
