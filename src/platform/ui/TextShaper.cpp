#include "platform/ui/TextShaper.h"

#include "platform/core/Log.h"
#include "platform/io/Utf8.h"
#include "platform/ui/BidiRuns.h"
#include "platform/ui/CoverageBlend.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <tuple>

namespace Platform::UI::TextShaper {

namespace {

std::uint64_t s_rasterizedLines = 0;
std::uint64_t s_rasterizedGlyphs = 0;

struct Face {
    std::string file;
    int index = 0;
    FcCharSet* charset = nullptr; // owned
};

enum class Script { Latin, Cyrillic, Greek, Arabic, Hebrew, Cjk, Other };

Script ScriptOf(char32_t c) {
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
        (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) {
        return Script::Arabic;
    }
    if (c >= 0x0590 && c <= 0x05FF) {
        return Script::Hebrew;
    }
    if ((c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF)) {
        return Script::Cjk;
    }
    if (c >= 0x0400 && c <= 0x052F) {
        return Script::Cyrillic;
    }
    if (c >= 0x0370 && c <= 0x03FF) {
        return Script::Greek;
    }
    if (c < 0x0250 || (c >= 0x1E00 && c <= 0x1EFF)) {
        return Script::Latin;
    }
    return Script::Other;
}

// The script that decides shaping: the first strong one that is not Latin, else Latin.
Script MainScript(const std::u32string& text) {
    for (char32_t c : text) {
        Script s = ScriptOf(c);
        if (s != Script::Latin && s != Script::Other) {
            return s;
        }
    }
    return Script::Latin;
}

bool SameFamily(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Faces and opened fonts live for the program; released at exit so that leak checks stay clean.
struct Library {
    std::map<std::tuple<std::string, bool, bool>, std::unique_ptr<Face>> faces;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts;
    bool fontconfig = false;
    bool ttf = false;
    ~Library() {
        for (auto& [key, font] : fonts) {
            if (font) {
                TTF_CloseFont(font);
            }
        }
        for (auto& [key, face] : faces) {
            if (face) {
                FcCharSetDestroy(face->charset);
            }
        }
        if (ttf) {
            TTF_Quit();
        }
        if (fontconfig) {
            FcFini();
        }
    }
};

Library& Lib() {
    static Library library;
    return library;
}

bool InitFontconfig() {
    auto& lib = Lib();
    if (!lib.fontconfig) {
        lib.fontconfig = FcInit() == FcTrue;
    }
    return lib.fontconfig;
}

// The installed face of exactly this family (no look-alike substitutes), or nullptr.
const Face* FindFace(const std::string& family, bool bold, bool italic) {
    auto& cache = Lib().faces;
    auto key = std::tuple{family, bold, italic};
    if (auto it = cache.find(key); it != cache.end()) {
        return it->second.get();
    }
    std::unique_ptr<Face> face;
    if (InitFontconfig()) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcChar8* matchedFamily = nullptr;
        FcChar8* file = nullptr;
        FcCharSet* charset = nullptr;
        int index = 0;
        if (match && FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
            SameFamily(reinterpret_cast<const char*>(matchedFamily), family) &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            face = std::make_unique<Face>(Face{reinterpret_cast<const char*>(file), index, FcCharSetCopy(charset)});
        }
        if (match) {
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    return (cache[key] = std::move(face)).get();
}

int Covered(const Face& face, const std::u32string& text) {
    int n = 0;
    for (char32_t c : text) {
        if (c > 0x20 && FcCharSetHasChar(face.charset, c)) {
            ++n;
        }
    }
    return n;
}

// The asked family when it has every character, else the first fallback that has them all (or the one
// that has the most).
const Face* ResolveFace(const std::string& family, bool bold, bool italic, const std::u32string& text) {
    int needed = static_cast<int>(std::count_if(text.begin(), text.end(), [](char32_t c) { return c > 0x20; }));
    std::vector<std::string> candidates{family};
    switch (MainScript(text)) {
    case Script::Arabic:
        candidates.insert(candidates.end(), {"Noto Sans Arabic", "Noto Naskh Arabic"});
        break;
    case Script::Hebrew:
        candidates.emplace_back("Noto Sans Hebrew");
        break;
    case Script::Cjk:
        candidates.insert(candidates.end(), {"Noto Sans CJK SC", "Noto Sans CJK JP", "Noto Sans CJK KR"});
        break;
    default:
        break;
    }
    candidates.insert(candidates.end(), {"Noto Sans", "DejaVu Sans"});
    const Face* best = nullptr;
    int bestCount = -1;
    for (const auto& name : candidates) {
        const Face* face = FindFace(name, bold, italic);
        if (!face) {
            continue;
        }
        int count = Covered(*face, text);
        if (count >= needed) {
            return face;
        }
        if (count > bestCount) {
            best = face;
            bestCount = count;
        }
    }
    return best;
}

TTF_Font* OpenFont(const Face& face, int pixelSize) {
    auto& lib = Lib();
    if (!lib.ttf) {
        lib.ttf = TTF_Init() == 0;
        if (!lib.ttf) {
            return nullptr;
        }
    }
    auto& fonts = lib.fonts;
    auto key = std::tuple{face.file, face.index, pixelSize};
    if (auto it = fonts.find(key); it != fonts.end()) {
        return it->second;
    }
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    if (!font) {
        Log::Error("Cannot open font " + face.file + ": " + TTF_GetError());
    }
    fonts[key] = font;
    return font;
}

// Direction and script are set for every use: fonts are shared between texts and runs.
void Prepare(TTF_Font* font, bool rightToLeft, Script script) {
    static const char* const names[] = {"Latn", "Cyrl", "Grek", "Arab", "Hebr", "Hani", "Latn"};
    TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, names[static_cast<int>(script)]);
}

// A font ready for `decoded`: the face that covers it, with the direction and script of its main script.
TTF_Font* FontFor(const std::u32string& decoded, const Style& style) {
    const Face* face = ResolveFace(style.family, style.bold, style.italic, decoded);
    if (!face) {
        return nullptr;
    }
    TTF_Font* font = OpenFont(*face, std::max(1, style.pixelSize));
    if (!font) {
        return nullptr;
    }
    Script script = MainScript(decoded);
    Prepare(font, script == Script::Arabic || script == Script::Hebrew, script);
    // Setting the style, outline or hinting may empty the font's glyph cache even when nothing changes: every
    // layout then loaded its glyphs from the font file again (four times slower).
    if (TTF_GetFontStyle(font) != TTF_STYLE_NORMAL) {
        TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    }
    if (TTF_GetFontOutline(font) != 0) {
        TTF_SetFontOutline(font, 0);
    }
    if (TTF_GetFontHinting(font) != TTF_HINTING_LIGHT) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    return font;
}

TTF_Font* FontFor(const std::string& text, const Style& style) {
    return FontFor(Utf8::Decode(text), style);
}

int WidthOf(TTF_Font* font, const std::string& text) {
    int w = 0;
    int h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

// The surface is ARGB8888 from the blended renderer; only its alpha is used (glyphs are drawn white).
void Blend(Image& target, const SDL_Surface* glyphs, int left, int top, Color color) {
    BlendCoverage(target, static_cast<const std::uint32_t*>(glyphs->pixels), glyphs->w, glyphs->h, glyphs->pitch / 4,
                  left, top, color);
}

SDL_Surface* RenderRun(TTF_Font* font, const std::string& line) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        return nullptr;
    }
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    return surface;
}

std::size_t Utf8Length(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// A text's characters with the UTF-8 bytes they are drawn from and where each starts.
struct DecodedText {
    std::u32string chars;
    std::string_view bytes;           // the text, or `repaired`
    std::string repaired;             // the text with its bad bytes replaced, when it has any
    std::vector<std::size_t> offsets; // byte offset of each character, then the end

    explicit DecodedText(const std::string& text) : chars(Utf8::Decode(text)), bytes(text) {
        offsets.reserve(chars.size() + 1);
        std::size_t offset = 0;
        for (char32_t c : chars) {
            offsets.push_back(offset);
            offset += Utf8Length(c);
        }
        offsets.push_back(offset);
        // A bad byte decodes to the three bytes of U+FFFD: only then do the lengths differ.
        if (offset != text.size()) {
            repaired = Utf8::Encode(chars);
            bytes = repaired;
        }
    }
    DecodedText(const DecodedText&) = delete;
    DecodedText& operator=(const DecodedText&) = delete;
};

// One paragraph being laid out: its characters, their bidirectional levels, and the widths of its ranges
// as drawn, run by run. Without right-to-left text it is one run in the text's font, as it always was.
// Indices are characters from the paragraph's start.
class ParagraphShaper {
public:
    ParagraphShaper(const DecodedText& text, std::size_t first, std::size_t last, const Style& style,
                    TTF_Font* textFont)
        : _text(text), _first(first), _chars(std::u32string_view(text.chars).substr(first, last - first)),
          _style(style), _textFont(textFont), _bidi(Bidi::Resolve(_chars)) {}

    std::size_t size() const { return _chars.size(); }
    char32_t at(std::size_t i) const { return _chars[i]; }
    std::size_t Offset(std::size_t i) const { return _text.offsets[_first + i]; }
    std::string Bytes(std::size_t begin, std::size_t end) const {
        return std::string(_text.bytes.substr(Offset(begin), Offset(end) - Offset(begin)));
    }

    int Width(std::size_t begin, std::size_t end) {
        if (_bidi.levels.empty()) {
            return WidthOf(_textFont, Bytes(begin, end));
        }
        int width = 0;
        for (const auto& run : Bidi::VisualRuns(_bidi, _chars, begin, end)) {
            width += WidthOf(FontOf(run), Bytes(run.begin, run.end));
        }
        return width;
    }

    // The line [begin, end): its runs left to right, with bytes counted from the line's start.
    std::vector<Run> Runs(std::size_t begin, std::size_t end) {
        std::vector<Run> runs;
        if (begin >= end) {
            return runs;
        }
        if (_bidi.levels.empty()) {
            int width = WidthOf(_textFont, Bytes(begin, end));
            runs.push_back({0, Offset(end) - Offset(begin), false, 0, width, _textFont});
            return runs;
        }
        int x = 0;
        for (const auto& run : Bidi::VisualRuns(_bidi, _chars, begin, end)) {
            TTF_Font* font = FontOf(run);
            int width = WidthOf(font, Bytes(run.begin, run.end));
            runs.push_back(
                {Offset(run.begin) - Offset(begin), Offset(run.end) - Offset(begin), run.rightToLeft, x, width, font});
            x += width;
        }
        return runs;
    }

    // Characters of the longest prefix of [begin, end) that fits `maxWidth` (at least one).
    std::size_t FittingPrefix(std::size_t begin, std::size_t end, int maxWidth) {
        std::size_t n = 1;
        while (begin + n < end && Width(begin, begin + n + 1) <= maxWidth) {
            ++n;
        }
        return n;
    }

private:
    // The run's own face (a Latin word inside Arabic keeps the Latin font), set to its direction and script.
    // Measuring a line and then placing its runs asks for the same runs: their fonts are remembered.
    TTF_Font* FontOf(const Bidi::Run& run) {
        auto known = std::find_if(_fonts.begin(), _fonts.end(), [&](const RunFont& f) {
            return f.begin == run.begin && f.end == run.end && f.rightToLeft == run.rightToLeft;
        });
        if (known == _fonts.end()) {
            std::u32string chars(_chars.substr(run.begin, run.end - run.begin));
            const Face* face = ResolveFace(_style.family, _style.bold, _style.italic, chars);
            TTF_Font* font = face ? OpenFont(*face, std::max(1, _style.pixelSize)) : nullptr;
            _fonts.push_back({run.begin, run.end, run.rightToLeft, font ? font : _textFont, MainScript(chars)});
            known = _fonts.end() - 1;
        }
        Prepare(known->font, run.rightToLeft, known->script);
        return known->font;
    }

    struct RunFont {
        std::size_t begin;
        std::size_t end;
        bool rightToLeft;
        TTF_Font* font;
        Script script;
    };

    const DecodedText& _text;
    std::size_t _first;
    std::u32string_view _chars;
    const Style& _style;
    TTF_Font* _textFont;
    Bidi::Paragraph _bidi;
    std::vector<RunFont> _fonts;
};

// Breaks one paragraph into lines [begin, end) of characters: at spaces, or inside a word wider than
// the line.
std::vector<std::pair<std::size_t, std::size_t>> BreakLines(ParagraphShaper& paragraph, int maxWidth) {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    std::size_t n = paragraph.size();
    if (maxWidth <= 0 || paragraph.Width(0, n) <= maxWidth) {
        out.emplace_back(0, n);
        return out;
    }
    std::size_t lineBegin = 0;
    std::size_t lineEnd = 0; // the current line is empty while lineEnd == lineBegin
    std::size_t pos = 0;
    while (true) {
        std::size_t space = pos;
        while (space < n && paragraph.at(space) != U' ') {
            ++space;
        }
        std::size_t candidateBegin = lineEnd == lineBegin ? pos : lineBegin;
        if (paragraph.Width(candidateBegin, space) <= maxWidth) {
            lineBegin = candidateBegin;
            lineEnd = space;
        } else {
            if (lineEnd != lineBegin) {
                out.emplace_back(lineBegin, lineEnd);
            }
            std::size_t word = pos;
            // A word wider than the line is cut where it overflows.
            while (paragraph.Width(word, space) > maxWidth) {
                std::size_t cut = paragraph.FittingPrefix(word, space, maxWidth);
                out.emplace_back(word, word + cut);
                word += cut;
            }
            lineBegin = word;
            lineEnd = space;
        }
        if (space >= n) {
            break;
        }
        pos = space + 1;
    }
    out.emplace_back(lineBegin, lineEnd);
    return out;
}

// Width of the run's bytes [run.begin, bytes) of `line`, shaped in the run's font and direction.
int RunPrefix(const Run& run, const std::string& line, std::size_t bytes) {
    if (bytes <= run.begin) {
        return 0;
    }
    if (bytes >= run.end) {
        return run.width;
    }
    auto* font = static_cast<TTF_Font*>(const_cast<void*>(run.font));
    if (!font) {
        return 0;
    }
    std::string part = line.substr(run.begin, bytes - run.begin);
    Prepare(font, run.rightToLeft, MainScript(Utf8::Decode(part)));
    return WidthOf(font, part);
}

// The pixel span of the run's bytes [from, to), from the line's left edge.
std::pair<int, int> RunSpan(const Run& run, const std::string& line, std::size_t from, std::size_t to) {
    int a = RunPrefix(run, line, from);
    int b = RunPrefix(run, line, to);
    return run.rightToLeft ? std::pair{run.x + run.width - b, run.x + run.width - a} : std::pair{run.x + a, run.x + b};
}

} // namespace

Lines Lines::Line(std::size_t i) const {
    Lines one;
    if (i >= lines.size()) {
        return one;
    }
    one.lines = {lines[i]};
    one.widths = {widths[i]};
    if (i < runs.size()) {
        one.runs = {runs[i]};
    }
    one.lineHeight = one.height = lineHeight;
    one.ascent = ascent;
    one.width = widths[i];
    return one;
}

Lines Layout(const std::string& text, const Style& style, int maxWidth) {
    Lines out;
    DecodedText decoded(text);
    TTF_Font* font = FontFor(decoded.chars, style);
    if (!font) {
        return out;
    }
    int lineSkip = 0;
    int ascent = 0;
    auto uses = [&](TTF_Font* used) {
        lineSkip = std::max(lineSkip, TTF_FontLineSkip(used));
        ascent = std::max(ascent, TTF_FontAscent(used));
    };
    const std::u32string& chars = decoded.chars;
    std::size_t start = 0;
    while (start <= chars.size()) {
        std::size_t end = std::min(chars.find(U'\n', start), chars.size());
        ParagraphShaper paragraph(decoded, start, end, style, font);
        for (auto [begin, finish] : BreakLines(paragraph, maxWidth)) {
            out.lines.push_back(paragraph.Bytes(begin, finish));
            out.runs.push_back(paragraph.Runs(begin, finish));
            int width = 0;
            for (const auto& run : out.runs.back()) {
                width += run.width;
                uses(static_cast<TTF_Font*>(const_cast<void*>(run.font)));
            }
            out.widths.push_back(width);
            out.width = std::max(out.width, width);
        }
        start = end + 1;
    }
    if (lineSkip == 0) {
        uses(font); // only empty lines
    }
    // Mixed scripts draw in several fonts: the line holds the tallest.
    out.lineHeight = std::max(1, static_cast<int>(static_cast<float>(lineSkip) * style.lineSpacing));
    out.ascent = ascent;
    out.height = out.lineHeight * static_cast<int>(out.lines.size());
    return out;
}

Platform::Image Rasterize(const Lines& lines, const Style& style, const Paint& paint, int& marginLeft, int& marginTop) {
    int count = paint.visibleLines < 0 ? static_cast<int>(lines.lines.size())
                                       : std::min(paint.visibleLines, static_cast<int>(lines.lines.size()));
    int o = paint.outline ? std::max(0, paint.outlinePixels) : 0;
    int sx = paint.shadow ? paint.shadowX : 0;
    int sy = paint.shadow ? -paint.shadowY : 0; // rows grow downwards
    int left = o + std::max(0, -sx);
    int top = o + std::max(0, -sy);
    int right = o + std::max(0, sx);
    int bottom = o + std::max(0, sy);
    marginLeft = left;
    marginTop = top;
    Image image(std::max(1, lines.width + left + right), std::max(1, lines.lineHeight * count + top + bottom));
    if (count == 0) {
        return image;
    }
    struct Drawn {
        SDL_Surface* glyphs;
        int x;
        int y;
    };
    std::vector<Drawn> drawn;
    for (int i = 0; i < count; ++i) {
        auto index = static_cast<std::size_t>(i);
        const std::string& line = lines.lines[index];
        if (line.empty()) {
            continue;
        }
        // Lines put together by hand carry no runs: laid out again on their own.
        Lines own;
        const Lines* laid = &lines;
        if (index >= lines.runs.size()) {
            own = Layout(line, style, 0);
            if (own.runs.empty()) {
                continue;
            }
            laid = &own;
            index = 0;
        }
        ++s_rasterizedLines;
        int free = lines.width - lines.widths[static_cast<std::size_t>(i)];
        int x = left + (paint.align == 1 ? free / 2 : paint.align == 2 ? free : 0);
        int y = top + i * lines.lineHeight;
        drawn.clear();
        for (const auto& run : laid->runs[index]) {
            auto* font = static_cast<TTF_Font*>(const_cast<void*>(run.font));
            if (!font || run.end <= run.begin || run.end > line.size()) {
                continue;
            }
            std::string bytes = line.substr(run.begin, run.end - run.begin);
            Prepare(font, run.rightToLeft, MainScript(Utf8::Decode(bytes)));
            if (SDL_Surface* glyphs = RenderRun(font, bytes)) {
                drawn.push_back({glyphs, x + run.x, y + laid->ascent - TTF_FontAscent(font)});
            }
        }
        // Shadows under every outline, outlines under every fill: runs side by side never cover each other.
        if (paint.shadow) {
            for (const auto& d : drawn) {
                Blend(image, d.glyphs, d.x + sx, d.y + sy, paint.shadowColor);
            }
        }
        if (o > 0) {
            // The outline is the glyphs' coverage spread over a disc of its thickness, blended once under the
            // fill: stamping the glyphs at every offset of the disc cost a blend of the whole line per offset.
            for (const auto& d : drawn) {
                auto ring = DilateCoverage(static_cast<const std::uint32_t*>(d.glyphs->pixels), d.glyphs->w,
                                           d.glyphs->h, d.glyphs->pitch / 4, o);
                BlendCoverage(image, ring.data(), d.glyphs->w + 2 * o, d.glyphs->h + 2 * o, d.glyphs->w + 2 * o,
                              d.x - o, d.y - o, paint.outlineColor);
            }
        }
        for (const auto& d : drawn) {
            Blend(image, d.glyphs, d.x, d.y, paint.fill);
            SDL_FreeSurface(d.glyphs);
        }
    }
    return image;
}

int CaretOffset(const Lines& lines, std::size_t line, std::size_t bytes) {
    if (line >= lines.runs.size() || line >= lines.lines.size() || lines.runs[line].empty()) {
        return 0;
    }
    const std::string& text = lines.lines[line];
    const auto& runs = lines.runs[line];
    if (bytes >= text.size()) {
        // After the last character: its trailing edge.
        for (const auto& run : runs) {
            if (run.end == text.size()) {
                return run.rightToLeft ? run.x : run.x + run.width;
            }
        }
        return lines.widths[line];
    }
    for (const auto& run : runs) {
        if (bytes >= run.begin && bytes < run.end) {
            int prefix = RunPrefix(run, text, bytes);
            return run.rightToLeft ? run.x + run.width - prefix : run.x + prefix;
        }
    }
    return 0;
}

std::vector<std::pair<int, int>> SelectionSpans(const Lines& lines, std::size_t line, std::size_t from,
                                                std::size_t to) {
    std::vector<std::pair<int, int>> spans;
    if (line >= lines.runs.size() || line >= lines.lines.size()) {
        return spans;
    }
    if (from > to) {
        std::swap(from, to);
    }
    for (const auto& run : lines.runs[line]) {
        std::size_t a = std::max(from, run.begin);
        std::size_t b = std::min(to, run.end);
        if (a >= b) {
            continue;
        }
        auto span = RunSpan(run, lines.lines[line], a, b);
        if (!spans.empty() && spans.back().second == span.first) {
            spans.back().second = span.second;
        } else {
            spans.push_back(span);
        }
    }
    return spans;
}

GlyphLines PlaceGlyphs(const std::string& text, const Lines& lines, const Style& style) {
    GlyphLines out;
    TTF_Font* font = FontFor(text, style);
    if (!font) {
        return out;
    }
    out.font = font;
    out.ascent = TTF_FontAscent(font);
    out.descent = TTF_FontDescent(font);
    for (const auto& line : lines.lines) {
        auto& placed = out.lines.emplace_back();
        int pen = 0;
        char32_t previous = 0;
        for (char32_t c : Utf8::Decode(line)) {
            int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
            TTF_GlyphMetrics32(font, c, &minX, &maxX, &minY, &maxY, &advance);
            if (previous != 0) {
                pen += TTF_GetFontKerningSizeGlyphs32(font, previous, c);
            }
            placed.push_back({c, pen, advance});
            pen += advance;
            previous = c;
        }
        out.widths.push_back(pen);
    }
    return out;
}

GlyphImage RasterizeGlyph(const void* handle, char32_t code) {
    GlyphImage out;
    auto* font = static_cast<TTF_Font*>(const_cast<void*>(handle));
    if (!font) {
        return out;
    }
    ++s_rasterizedGlyphs;
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, code, SDL_Color{255, 255, 255, 255});
    if (!surface) {
        return out;
    }
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
        if (!surface) {
            return out;
        }
    }
    auto alpha = [&](int x, int y) {
        return static_cast<std::uint8_t>(
            (static_cast<const std::uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] >> 24) & 0xFF);
    };
    int x0 = surface->w, x1 = -1, y0 = surface->h, y1 = -1;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (alpha(x, y) > 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 >= 0) {
        // The surface holds one line: the baseline at the ascent's row, the pen pushed right by a glyph
        // that reaches left of it.
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        TTF_GlyphMetrics32(font, code, &minX, &maxX, &minY, &maxY, &advance);
        int penX = std::max(0, -minX);
        out.left = x0 - penX;
        out.top = TTF_FontAscent(font) - y0;
        out.pixels = Image(x1 - x0 + 1, y1 - y0 + 1);
        for (int y = y0; y <= y1; ++y) {
            std::uint8_t* row = out.pixels.Row(y - y0);
            for (int x = x0; x <= x1; ++x) {
                std::uint8_t* p = row + (x - x0) * 4;
                p[0] = p[1] = p[2] = 255;
                p[3] = alpha(x, y);
            }
        }
    }
    SDL_FreeSurface(surface);
    return out;
}

bool NeedsShaping(const std::string& text) {
    Script script = MainScript(Utf8::Decode(text));
    return script == Script::Arabic || script == Script::Hebrew;
}

std::uint64_t RasterizedGlyphs() {
    return s_rasterizedGlyphs;
}

std::uint64_t RasterizedLines() {
    return s_rasterizedLines;
}

std::string ResolvedFontFile(const std::string& family, const std::string& text) {
    const Face* face = ResolveFace(family, false, false, Utf8::Decode(text));
    return face ? face->file : std::string();
}

} // namespace Platform::UI::TextShaper
