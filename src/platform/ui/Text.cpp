/*
 * Lays out a string, rasterizes it into one texture drawn as a single quad, and answers caret and
 * selection questions about the first line. Drawing and the caret methods go through EnsureBuilt,
 * which compares a Key of the current settings with the one last built and, on a difference,
 * rebuilds the texture and the first line's data. Layout and rasterizing work in pixels, so their
 * results are divided by the canvas scale to return to local units. The preferred sizes need the
 * line layout alone and build no texture.
 */
#include "platform/ui/Text.h"

#include "platform/io/Utf8.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextShaper.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

namespace {

TextShaper::Style StyleOf(const std::string& font, Text::FontStyle style, int pixelSize, float lineSpacing) {
    TextShaper::Style s;
    s.family = font;
    s.bold = style == Text::FontStyle::Bold || style == Text::FontStyle::BoldAndItalic;
    s.italic = style == Text::FontStyle::Italic || style == Text::FontStyle::BoldAndItalic;
    // A small size on a small scale can round to 0 pixels (size 1 at scale 0.4), so at least one
    // pixel is kept.
    s.pixelSize = std::max(1, pixelSize);
    s.lineSpacing = lineSpacing;
    return s;
}

// Column and Row rely on the anchors being numbered row by row, three to a row: value 5 is column
// 2 (right) of row 1 (middle).
int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}

int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

} // namespace

void Text::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        SetLayoutDirty();
    }
}

void Text::SetFont(std::string family) {
    if (family != _font) {
        _font = std::move(family);
        SetLayoutDirty();
    }
}

void Text::SetFontSize(int size) {
    SetAndRelayout(_fontSize, size < 1 ? 1 : size);
}

float Text::PixelScale() const {
    auto* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

// Entries carry the settings they were made with, so a setter has nothing to clear. The returned
// reference points into _measured and may dangle after the next call that adds a layout; copy the
// lines to keep them longer.
const TextShaper::Lines& Text::Measure(int pixelSize, int maxWidth) const {
    for (const auto& m : _measured) {
        if (m.pixelSize == pixelSize && m.maxWidth == maxWidth && m.text == _text && m.font == _font &&
            m.fontStyle == _fontStyle && m.lineSpacing == _lineSpacing) {
            return m.lines;
        }
    }
    constexpr std::size_t KEPT = 4;
    // The entry added first goes first, even if it was used a moment ago.
    if (_measured.size() >= KEPT) {
        _measured.erase(_measured.begin());
    }
    _measured.push_back({_text, _font, _fontStyle, _lineSpacing, pixelSize, maxWidth,
                         TextShaper::Layout(_text, StyleOf(_font, _fontStyle, pixelSize, _lineSpacing), maxWidth)});
    return _measured.back().lines;
}

// Halves the range between the two limits, which relies on smaller sizes fitting whenever a larger
// one does. With limits 10 and 40 and text that fits up to 27, it tries 40, 25, 32, 28, 26 and 27,
// then stops at 27 because 28 is known not to fit.
int Text::FittedSize(float scale) const {
    if (!_bestFit) {
        return _fontSize;
    }
    Vector2 size = rectTransform().rect().size() * scale;
    int maxWidth = _horizontalOverflow == HorizontalWrap::Wrap ? static_cast<int>(size.x) : 0;
    auto fits = [&](int units) {
        // Calls the shaper directly, so the sizes tried here don't push the layouts kept by
        // Measure out.
        auto lines = TextShaper::Layout(
            _text, StyleOf(_font, _fontStyle, static_cast<int>(std::lround(units * scale)), _lineSpacing), maxWidth);
        // Half a pixel of height is forgiven. The width counts only for unwrapped text, where
        // maxWidth is 0.
        return lines.height <= size.y + 0.5f && (maxWidth > 0 || lines.width <= size.x + 0.5f);
    };
    // The limits have separate setters and may be in either order.
    int lo = std::min(_bestFitMin, _bestFitMax);
    int hi = std::max(_bestFitMin, _bestFitMax);
    if (fits(hi)) {
        return hi;
    }
    // The largest size that fits; the minimum when none does.
    while (hi - lo > 1) {
        int mid = (lo + hi) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

int Text::DrawnFontSize() const {
    return FittedSize(PixelScale());
}

float Text::preferredWidth() const {
    float scale = PixelScale();
    // Uses the set font size even when best fit is on, so the wanted size doesn't depend on the
    // rect it may help to decide.
    const auto& lines = Measure(static_cast<int>(std::lround(_fontSize * scale)), 0);
    return static_cast<float>(lines.width) / scale;
}

float Text::preferredHeight() const {
    float scale = PixelScale();
    int maxWidth =
        _horizontalOverflow == HorizontalWrap::Wrap ? static_cast<int>(rectTransform().rect().width * scale) : 0;
    const auto& lines = Measure(static_cast<int>(std::lround(_fontSize * scale)), maxWidth);
    return static_cast<float>(lines.height) / scale;
}

Text::Key Text::CurrentKey(float scale) const {
    // Without effects the glyphs are rasterized white, so a color change leaves the key equal and
    // only tints the quad. With an effect the texture holds several colors, so the text's own
    // color has to be painted in; its alpha is left out so that a fade needs no rebuild.
    bool effects = _outline.enabled || _shadow.enabled;
    return Key{_text,
               _font,
               _fontSize,
               _fontStyle,
               _alignment,
               _horizontalOverflow,
               _verticalOverflow,
               _lineSpacing,
               _bestFit,
               _bestFitMin,
               _bestFitMax,
               _outline,
               _shadow,
               rectTransform().rect().size(),
               scale,
               effects ? _color.WithAlpha(1) : Color::White()};
}

void Text::PopulateQuads(UiQuads& out) {
    if (_text.empty()) {
        return;
    }
    EnsureBuilt();
    if (!_texture) {
        return;
    }
    Color draw = DrawColor();
    bool effects = _outline.enabled || _shadow.enabled;
    // With effects the text color is already in the texture, and multiplying by it again would
    // also stain the outline and shadow. Only the tint's rgb and the drawn alpha are applied.
    Color tintColor = effects ? Color{tint().r, tint().g, tint().b, draw.a} : draw;
    UiQuad quad =
        AlignedQuad(_texture.get(), _quadArea,
                    {0, 0, static_cast<float>(_texture->width()), static_cast<float>(_texture->height())}, tintColor);
    quad.snap = true;
    out.push_back(quad);
}

Rect Text::LineBox() {
    EnsureBuilt();
    return _firstLine;
}

float Text::CaretX(int index) {
    EnsureBuilt();
    // An empty first line has no layout to ask, so the caret goes to the rect's left edge, centre
    // or right edge by alignment.
    if (_firstLineText.empty()) {
        int column = Column(_alignment);
        Rect r = rectTransform().rect();
        return column == 0 ? r.x : column == 1 ? r.x + r.width * 0.5f : r.xMax();
    }
    // The index counts code points while the shaper takes a UTF-8 byte offset: index 2 in "né1"
    // becomes offset 3.
    std::u32string chars = Utf8::Decode(_firstLineText);
    int n = std::clamp(index, 0, static_cast<int>(chars.size()));
    std::string prefix = Utf8::Encode(std::u32string_view(chars).substr(0, static_cast<std::size_t>(n)));
    return _firstLine.x +
           static_cast<float>(TextShaper::CaretOffset(_firstLineLayout, 0, prefix.size())) / _builtKey.scale;
}

std::vector<std::pair<float, float>> Text::SelectionSpans(int from, int to) {
    EnsureBuilt();
    std::vector<std::pair<float, float>> out;
    std::u32string chars = Utf8::Decode(_firstLineText);
    auto bytes = [&](int index) {
        auto n = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(chars.size())));
        return Utf8::Encode(std::u32string_view(chars).substr(0, n)).size();
    };
    for (auto [a, b] : TextShaper::SelectionSpans(_firstLineLayout, 0, bytes(from), bytes(to))) {
        out.emplace_back(_firstLine.x + static_cast<float>(a) / _builtKey.scale,
                         _firstLine.x + static_cast<float>(b) / _builtKey.scale);
    }
    return out;
}

// Tries all caret places in turn, since x need not grow with the index where directions mix. On a
// tie the lower index wins.
int Text::CaretIndexAt(float localX) {
    EnsureBuilt();
    int count = static_cast<int>(Utf8::Decode(_firstLineText).size());
    int best = 0;
    float bestDistance = 1e30f;
    for (int i = 0; i <= count; ++i) {
        float d = std::fabs(CaretX(i) - localX);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void Text::EnsureBuilt() {
    float scale = PixelScale();
    Key key = CurrentKey(scale);
    if (!_built || !(key == _builtKey)) {
        _built = true;
        _builtKey = key;
        // The old results are dropped before the early return below, so text without lines leaves
        // no stale texture and a first line of zero width.
        _texture.reset();
        _firstLineText.clear();
        _firstLineLayout = {};
        Rect r = rectTransform().rect();
        _firstLine = Rect{r.x, r.y, 0, r.height};
        int units = FittedSize(scale);
        auto style = StyleOf(_font, _fontStyle, static_cast<int>(std::lround(units * scale)), _lineSpacing);
        int maxWidth = _horizontalOverflow == HorizontalWrap::Wrap ? static_cast<int>(r.width * scale) : 0;
        // A copy, because the reference from Measure lasts only as long as its entry is kept.
        TextShaper::Lines lines = Measure(style.pixelSize, maxWidth);
        if (lines.lines.empty()) {
            return;
        }
        TextShaper::Paint paint;
        paint.align = Column(_alignment);
        if (_verticalOverflow == VerticalWrap::Truncate && lines.lineHeight > 0) {
            // A line shows when three quarters of it fit; the first always shows.
            float room = r.height * scale + 0.25f * static_cast<float>(lines.lineHeight);
            paint.visibleLines = std::max(1, static_cast<int>(room / static_cast<float>(lines.lineHeight)));
        }
        paint.fill = key.fill;
        if (_outline.enabled) {
            paint.outline = true;
            // The thickness comes from the x distance without its sign, and a thin outline on a
            // small scale still gets one pixel.
            paint.outlinePixels = std::max(1, static_cast<int>(std::lround(std::fabs(_outline.distance.x) * scale)));
            paint.outlineColor = _outline.color;
        }
        if (_shadow.enabled) {
            paint.shadow = true;
            paint.shadowX = static_cast<int>(std::lround(_shadow.distance.x * scale));
            paint.shadowY = static_cast<int>(std::lround(_shadow.distance.y * scale));
            paint.shadowColor = _shadow.color;
        }
        int marginLeft = 0;
        int marginTop = 0;
        Platform::Image pixels = TextShaper::Rasterize(lines, style, paint, marginLeft, marginTop);
        // A negative visibleLines stands for all lines. The count sets the block's height, so
        // lines cut off don't shift the vertical alignment.
        int visible = paint.visibleLines < 0 ? static_cast<int>(lines.lines.size())
                                             : std::min(paint.visibleLines, static_cast<int>(lines.lines.size()));
        float blockW = static_cast<float>(lines.width) / scale;
        float blockH = static_cast<float>(lines.lineHeight * visible) / scale;
        float x = Column(_alignment) == 0   ? r.x
                  : Column(_alignment) == 1 ? r.x + (r.width - blockW) * 0.5f
                                            : r.xMax() - blockW;
        // Local y grows upwards. In a rect from -50 to 50, a middle-aligned block 40 high gets its
        // top at 20 and its bottom at -20.
        float top = Row(_alignment) == 0   ? r.yMax()
                    : Row(_alignment) == 1 ? r.y + (r.height + blockH) * 0.5f
                                           : r.y + blockH;
        float texW = static_cast<float>(pixels.width()) / scale;
        float texH = static_cast<float>(pixels.height()) / scale;
        // The texture's margins are moved outside the aligned block, so the text keeps its place
        // whatever room they take.
        float left = x - static_cast<float>(marginLeft) / scale;
        float upper = top + static_cast<float>(marginTop) / scale;
        _quadArea = Rect{left, upper - texH, texW, texH};
        _texture = std::make_shared<Texture2D>(std::move(pixels));
        // The block is as wide as its widest line, so a shorter first line is moved within it: 200
        // against 120 pixels at scale 2 leaves 40 units free, of which centring takes 20.
        float free = static_cast<float>(lines.width - lines.widths[0]) / scale;
        float lineX = x + (Column(_alignment) == 1 ? free * 0.5f : Column(_alignment) == 2 ? free : 0);
        float lineH = static_cast<float>(lines.lineHeight) / scale;
        _firstLine = Rect{lineX, top - lineH, static_cast<float>(lines.widths[0]) / scale, lineH};
        _firstLineText = lines.lines[0];
        _firstLineLayout = lines.Line(0);
        _builtPixelSize = style.pixelSize;
    }
}

} // namespace Platform::UI
