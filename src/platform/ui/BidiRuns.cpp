#include "platform/ui/BidiRuns.h"

#include "platform/core/Log.h"

#include <fribidi.h>

#include <algorithm>

namespace Platform::UI::Bidi {

namespace {

// Whitespace, isolates and formatting characters that take the paragraph level before a separator or at
// the line's end.
bool Trailing(FriBidiCharType type) {
    return FRIBIDI_IS_EXPLICIT_OR_SEPARATOR_OR_BN_OR_WS(type) || FRIBIDI_IS_ISOLATE(type);
}

// Letters of right-to-left scripts, and the marks and controls that open right-to-left text. Checked
// before FriBidi so that most texts cost one pass over their characters.
bool MayRunRightToLeft(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
           c == 0x200F || c == 0x202B || c == 0x202E || c == 0x2067 || (c >= 0x10800 && c <= 0x10FFF) ||
           (c >= 0x1E800 && c <= 0x1EFFF);
}

} // namespace

Paragraph Resolve(std::u32string_view text) {
    Paragraph out;
    if (std::none_of(text.begin(), text.end(), MayRunRightToLeft)) {
        return out;
    }
    std::vector<FriBidiChar> chars(text.begin(), text.end());
    std::vector<FriBidiCharType> types(chars.size());
    auto n = static_cast<FriBidiStrIndex>(chars.size());
    fribidi_get_bidi_types(chars.data(), n, types.data());
    // Nothing right to left: every level is 0 (numbers of Arabic digits alone rise by two, drawn the same).
    if (std::none_of(types.begin(), types.end(), [](FriBidiCharType t) { return FRIBIDI_IS_RTL(t) != 0; })) {
        return out;
    }
    std::vector<FriBidiBracketType> brackets(chars.size());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    std::vector<FriBidiLevel> levels(chars.size());
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0) {
        Log::Warning("Bidirectional levels failed; the text is drawn left to right");
        return out;
    }
    out.rightToLeft = base == FRIBIDI_PAR_RTL;
    out.levels.assign(levels.begin(), levels.end());
    return out;
}

std::vector<Run> VisualRuns(const Paragraph& paragraph, std::u32string_view text, std::size_t begin, std::size_t end) {
    std::vector<Run> runs;
    end = std::min(end, text.size());
    if (begin >= end) {
        return runs;
    }
    if (paragraph.levels.empty()) {
        runs.push_back({begin, end, false});
        return runs;
    }
    std::uint8_t base = paragraph.rightToLeft ? 1 : 0;
    std::vector<std::uint8_t> levels(paragraph.levels.begin() + static_cast<std::ptrdiff_t>(begin),
                                     paragraph.levels.begin() + static_cast<std::ptrdiff_t>(end));
    // Separators, and the whitespace before them and at the line's end, go to the paragraph level.
    bool reset = true;
    for (std::size_t i = levels.size(); i-- > 0;) {
        FriBidiCharType type = fribidi_get_bidi_type(text[begin + i]);
        if (type == FRIBIDI_TYPE_SS || type == FRIBIDI_TYPE_BS) {
            levels[i] = base;
            reset = true;
        } else if (reset && Trailing(type)) {
            levels[i] = base;
        } else {
            reset = false;
        }
    }
    std::vector<std::uint8_t> runLevels;
    for (std::size_t i = 0; i < levels.size();) {
        std::size_t j = i + 1;
        while (j < levels.size() && levels[j] == levels[i]) {
            ++j;
        }
        runs.push_back({begin + i, begin + j, (levels[i] & 1) != 0});
        runLevels.push_back(levels[i]);
        i = j;
    }
    // From the highest level down to the lowest odd one, every sequence of runs at that level or above
    // turns around.
    std::uint8_t highest = *std::max_element(runLevels.begin(), runLevels.end());
    std::uint8_t lowestOdd = 255;
    for (auto level : runLevels) {
        lowestOdd = std::min<std::uint8_t>(lowestOdd, static_cast<std::uint8_t>(level | 1));
    }
    for (int level = highest; level >= lowestOdd; --level) {
        for (std::size_t i = 0; i < runs.size();) {
            if (runLevels[i] < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < runs.size() && runLevels[j] >= level) {
                ++j;
            }
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.begin() + static_cast<std::ptrdiff_t>(j));
            std::reverse(runLevels.begin() + static_cast<std::ptrdiff_t>(i),
                         runLevels.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
    return runs;
}

} // namespace Platform::UI::Bidi
