#pragma once
// Bidirectional order of a paragraph: embedding levels by the Unicode bidirectional algorithm (FriBidi),
// and a line's runs of one direction in the order they are drawn. Shaping each run on its own keeps Latin
// words and numbers inside right-to-left text in their reading order.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Platform::UI::Bidi {

// One paragraph (no line break inside). Its direction comes from its first strong character (left to
// right when it has none).
struct Paragraph {
    bool rightToLeft = false;
    std::vector<std::uint8_t> levels; // one per character; empty when all are 0 (nothing runs right to left)
};
Paragraph Resolve(std::u32string_view text);

// Characters [begin, end) of the paragraph, in one direction.
struct Run {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool rightToLeft = false;
};

// The runs of the line [begin, end) of the paragraph, left to right as drawn. Whitespace ending the line
// takes the paragraph's direction, so that it stays at the line's end.
std::vector<Run> VisualRuns(const Paragraph& paragraph, std::u32string_view text, std::size_t begin, std::size_t end);

} // namespace Platform::UI::Bidi
