#pragma once
// The text engine under Text: finds fonts through the system's font configuration (the family asked
// for, then Noto families for the scripts it lacks), breaks lines, orders each line's runs by the
// bidirectional algorithm and rasterizes them with shaping (Arabic joined and right to left, a Latin word
// or a number inside it left to right). Sizes are pixels. Every glyph rasterization is counted, so that
// caches can be checked.

#include "platform/core/Color.h"
#include "platform/render/Image.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Platform::UI::TextShaper {

struct Style {
    std::string family;
    bool bold = false;
    bool italic = false;
    int pixelSize = 32;
    float lineSpacing = 1;
};

// Bytes [begin, end) of a line in one direction, shaped on their own in the font that has their letters.
struct Run {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool rightToLeft = false;
    int x = 0; // pixels from the line's left edge
    int width = 0;
    const void* font = nullptr; // valid for the program
};

struct Lines {
    std::vector<std::string> lines;
    std::vector<int> widths;            // pixels
    std::vector<std::vector<Run>> runs; // each line's, left to right as drawn
    int lineHeight = 0;                 // pixels from one line's top to the next's
    int ascent = 0;                     // pixels from a line's top to its baseline
    int width = 0;                      // the widest line
    int height = 0;                     // all lines

    // Line `i` alone, as laid out here.
    Lines Line(std::size_t i) const;
};

// Lines of `text`, broken at `maxWidth` pixels when it is positive (at spaces, or inside a word that is
// wider than the line), and at every '\n'.
Lines Layout(const std::string& text, const Style& style, int maxWidth);

// 0 left, 1 centre, 2 right.
struct Paint {
    int align = 0;
    int visibleLines = -1; // all when negative
    Color fill = Color::White();
    bool outline = false;
    int outlinePixels = 0;
    Color outlineColor;
    bool shadow = false;
    int shadowX = 0;
    int shadowY = 0; // y up
    Color shadowColor;
};

// The lines drawn into a straight-alpha RGBA image (top row first). `marginLeft`/`marginTop` report where
// the first line's box starts inside it (effects widen the image).
Platform::Image Rasterize(const Lines& lines, const Style& style, const Paint& paint, int& marginLeft, int& marginTop);

// Pixels from the left edge of line `line` to the caret before its byte `bytes`: at the leading edge of the
// character there in its run's direction, or after the line's last character when `bytes` is its end.
int CaretOffset(const Lines& lines, std::size_t line, std::size_t bytes);

// The pixel spans [first, second) of line `line` that its bytes [from, to) cover, left to right (one per
// run they touch: a selection across directions is not one box).
std::vector<std::pair<int, int>> SelectionSpans(const Lines& lines, std::size_t line, std::size_t from, std::size_t to);

// Glyph by glyph, for texts whose characters are quads of their own: each line's characters placed from
// the glyph metrics and kerning alone (no shaping, left to right).
struct PlacedGlyph {
    char32_t code = 0;
    int penX = 0; // from the line's start, kerning included
    int advance = 0;
};
struct GlyphLines {
    const void* font = nullptr; // the font at its size, for glyph caches; valid for the program
    int ascent = 0;
    int descent = 0; // below the baseline, negative
    std::vector<std::vector<PlacedGlyph>> lines;
    std::vector<int> widths;
};
GlyphLines PlaceGlyphs(const std::string& text, const Lines& lines, const Style& style);

// One glyph drawn white (straight alpha, top row first), cropped to its ink; (left, top) is the crop's upper
// left corner from the pen on the baseline, y up. Empty pixels when the glyph has no ink.
struct GlyphImage {
    Platform::Image pixels; // not the UI component of that name, when a file includes both
    int left = 0;
    int top = 0;
};
GlyphImage RasterizeGlyph(const void* font, char32_t code);

// True when `text` joins its letters or runs right to left, which glyph-by-glyph placement cannot give.
bool NeedsShaping(const std::string& text);

// Single glyphs rasterized so far.
std::uint64_t RasterizedGlyphs();

// Lines rasterized so far (each counts once per glyph pass).
std::uint64_t RasterizedLines();
// The font file the family resolves to for `text` (for tests and diagnostics); empty when none.
std::string ResolvedFontFile(const std::string& family, const std::string& text);

} // namespace Platform::UI::TextShaper
