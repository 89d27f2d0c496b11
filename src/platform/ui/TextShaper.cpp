#include "platform/ui/TextShaper.h"

#include "platform/core/Log.h"
#include "platform/ui/CoverageBlend.h"
#include "platform/ui/Utf8.h"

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

// A font ready for `text`: the face that covers it, with the direction and script of its main script.
TTF_Font* FontFor(const std::string& text, const Style& style) {
    std::u32string decoded = Utf8::Decode(text);
    const Face* face = ResolveFace(style.family, style.bold, style.italic, decoded);
    if (!face) {
        return nullptr;
    }
    TTF_Font* font = OpenFont(*face, std::max(1, style.pixelSize));
    if (!font) {
        return nullptr;
    }
    // Fonts are shared between texts: direction and script are set for every use.
    Script script = MainScript(decoded);
    bool rtl = script == Script::Arabic || script == Script::Hebrew;
    TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    const char* names[] = {"Latn", "Cyrl", "Grek", "Arab", "Hebr", "Hani", "Latn"};
    TTF_SetFontScriptName(font, names[static_cast<int>(script)]);
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    TTF_SetFontOutline(font, 0);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return font;
}

int WidthOf(TTF_Font* font, const std::string& text) {
    int w = 0;
    int h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

// Bytes of the longest prefix of `word` (whole characters, at least one) that fits `maxWidth`.
std::size_t FittingPrefix(TTF_Font* font, const std::string& word, int maxWidth) {
    std::u32string chars = Utf8::Decode(word);
    std::string prefix;
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        std::string next = prefix;
        Utf8::Append(next, chars[i]);
        if (i > 0 && WidthOf(font, next) > maxWidth) {
            break;
        }
        prefix = std::move(next);
        bytes = prefix.size();
    }
    return bytes;
}

// The surface is ARGB8888 from the blended renderer; only its alpha is used (glyphs are drawn white).
void Blend(Image& target, const SDL_Surface* glyphs, int left, int top, Color color) {
    BlendCoverage(target, static_cast<const std::uint32_t*>(glyphs->pixels), glyphs->w, glyphs->h, glyphs->pitch / 4,
                  left, top, color);
}

SDL_Surface* RenderLine(TTF_Font* font, const std::string& line) {
    ++s_rasterizedLines;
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

} // namespace

Lines Layout(const std::string& text, const Style& style, int maxWidth) {
    Lines out;
    TTF_Font* font = FontFor(text, style);
    if (!font) {
        return out;
    }
    out.lineHeight = std::max(1, static_cast<int>(static_cast<float>(TTF_FontLineSkip(font)) * style.lineSpacing));
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (maxWidth <= 0 || WidthOf(font, paragraph) <= maxWidth) {
            out.lines.push_back(paragraph);
        } else {
            std::string current;
            std::size_t pos = 0;
            while (pos <= paragraph.size()) {
                std::size_t space = paragraph.find(' ', pos);
                std::string word = paragraph.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
                std::string candidate = current.empty() ? word : current + " " + word;
                if (WidthOf(font, candidate) <= maxWidth) {
                    current = std::move(candidate);
                } else {
                    if (!current.empty()) {
                        out.lines.push_back(current);
                        current.clear();
                    }
                    // A word wider than the line is cut where it overflows.
                    while (WidthOf(font, word) > maxWidth) {
                        std::size_t cut = FittingPrefix(font, word, maxWidth);
                        out.lines.push_back(word.substr(0, cut));
                        word = word.substr(cut);
                    }
                    current = word;
                }
                if (space == std::string::npos) {
                    break;
                }
                pos = space + 1;
            }
            out.lines.push_back(current);
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    for (const auto& line : out.lines) {
        out.widths.push_back(WidthOf(font, line));
        out.width = std::max(out.width, out.widths.back());
    }
    out.height = out.lineHeight * static_cast<int>(out.lines.size());
    return out;
}

Image Rasterize(const std::string& text, const Lines& lines, const Style& style, const Paint& paint, int& marginLeft,
                int& marginTop) {
    TTF_Font* font = FontFor(text, style);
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
    if (!font || count == 0) {
        return image;
    }
    for (int i = 0; i < count; ++i) {
        const std::string& line = lines.lines[static_cast<std::size_t>(i)];
        if (line.empty()) {
            continue;
        }
        SDL_Surface* glyphs = RenderLine(font, line);
        if (!glyphs) {
            continue;
        }
        int free = lines.width - lines.widths[static_cast<std::size_t>(i)];
        int x = left + (paint.align == 1 ? free / 2 : paint.align == 2 ? free : 0);
        int y = top + i * lines.lineHeight;
        if (paint.shadow) {
            Blend(image, glyphs, x + sx, y + sy, paint.shadowColor);
        }
        if (o > 0) {
            // The outline is the glyphs' coverage spread over a disc of its thickness, blended once under the
            // fill: stamping the glyphs at every offset of the disc cost a blend of the whole line per offset.
            auto ring = DilateCoverage(static_cast<const std::uint32_t*>(glyphs->pixels), glyphs->w, glyphs->h,
                                       glyphs->pitch / 4, o);
            BlendCoverage(image, ring.data(), glyphs->w + 2 * o, glyphs->h + 2 * o, glyphs->w + 2 * o, x - o, y - o,
                          paint.outlineColor);
        }
        Blend(image, glyphs, x, y, paint.fill);
        SDL_FreeSurface(glyphs);
    }
    return image;
}

int PrefixWidth(const std::string& text, const Style& style, std::size_t bytes, bool& rightToLeft) {
    Script script = MainScript(Utf8::Decode(text));
    rightToLeft = script == Script::Arabic || script == Script::Hebrew;
    TTF_Font* font = FontFor(text, style);
    return font ? WidthOf(font, text.substr(0, std::min(bytes, text.size()))) : 0;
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
