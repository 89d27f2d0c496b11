#pragma once
// CoverageBlend: stamps glyph coverage in one color over a straight-alpha RGBA32 image ("over" in float,
// rounded to bytes), as text, outlines and shadows are drawn into a text's own picture.

#include "platform/core/Color.h"
#include "platform/render/Image.h"

#include <cstdint>
#include <vector>

namespace Platform::UI {

// `coverage` holds `width` x `height` words with the coverage in their top byte (ARGB8888 of white
// glyphs), rows `pitchWords` apart; its top left lands on (left, top) of `target`; parts outside are cut.
void BlendCoverage(Image& target, const std::uint32_t* coverage, int width, int height, int pitchWords, int left,
                   int top, Color color);

// Coverage in the same words, spread over a disc of `radius` pixels: each word holds the largest coverage
// within that distance (dx² + dy² <= r² + r, as a pixel ring is drawn). The result is `radius` words wider
// on every side: (width + 2 radius) x (height + 2 radius), rows packed.
std::vector<std::uint32_t> DilateCoverage(const std::uint32_t* coverage, int width, int height, int pitchWords,
                                          int radius);

} // namespace Platform::UI
