#pragma once
// Text: a label drawn with the system's fonts (Andika by default, Noto for the scripts it lacks, Noto CJK
// for Chinese, Japanese and Korean), shaped so that Arabic joins and runs right to left.
//
// Wrapping breaks lines at the rect's width; best fit shrinks the size (down to the min size) until the
// text fits the rect. An outline and a shadow are drawn behind the glyphs when switched on. As a layout
// element the text reports the size it needs at its font size: its width unwrapped, its height wrapped to
// the rect's width.

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/TextShaper.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform {
class Texture2D;
}

namespace Platform::UI {

class Text : public Graphic, public ILayoutElement {
public:
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
    enum class HorizontalWrap { Wrap, Overflow };
    enum class VerticalWrap { Truncate, Overflow };
    static constexpr const char* DEFAULT_FONT = "Andika";

    struct Effect {
        bool enabled = false;
        Color color{0, 0, 0, 0.5f};
        Vector2 distance{1, -1}; // canvas units; the shadow's offset, the outline's thickness
        constexpr bool operator==(const Effect&) const = default;
    };

    const std::string& text() const { return _text; }
    void SetText(std::string text);
    const std::string& font() const { return _font; }
    void SetFont(std::string family);
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyle style) { SetAndRelayout(_fontStyle, style); }
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { SetAndRedraw(_alignment, alignment); }
    HorizontalWrap horizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrap wrap) { SetAndRelayout(_horizontalOverflow, wrap); }
    VerticalWrap verticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalWrap wrap) { SetAndRedraw(_verticalOverflow, wrap); }
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { SetAndRelayout(_lineSpacing, spacing); }
    bool resizeTextForBestFit() const { return _bestFit; }
    void SetResizeTextForBestFit(bool value) { SetAndRelayout(_bestFit, value); }
    int resizeTextMinSize() const { return _bestFitMin; }
    int resizeTextMaxSize() const { return _bestFitMax; }
    void SetResizeTextMinSize(int size) { SetAndRelayout(_bestFitMin, size); }
    void SetResizeTextMaxSize(int size) { SetAndRelayout(_bestFitMax, size); }
    Effect outline() const { return _outline; }
    void SetOutline(Effect effect) { SetAndRedraw(_outline, effect); }
    Effect shadow() const { return _shadow; }
    void SetShadow(Effect effect) { SetAndRedraw(_shadow, effect); }

    // The font size the text is drawn at (the best fit when that is on).
    int DrawnFontSize() const;

    float preferredWidth() const override;
    float preferredHeight() const override;

    // The glyphs are drawn into a texture that is kept until something that shows changes (the text, its
    // font, size, wrapping, effects, the rect's size or the canvas's scale); color and fades only tint it.
    void PopulateQuads(UiQuads& out) override;

    // Caret places on the first line, in local units: the x of the caret before character `index`, the
    // line's bottom and height. Each run of the line counts in its own direction: in right-to-left text the
    // caret moves leftwards, and rightwards again across a Latin word or a number inside it.
    float CaretX(int index);
    Rect LineBox();
    // The local x spans [first, second) that characters [from, to) of the first line cover, left to right
    // (several when the selection crosses a change of direction).
    std::vector<std::pair<float, float>> SelectionSpans(int from, int to);
    // The caret index (0 .. characters) nearest to local x on the first line.
    int CaretIndexAt(float localX);

private:
    // Rebuilds the texture and the line boxes when something that shows changed.
    void EnsureBuilt();
    struct Key {
        std::string text;
        std::string font;
        int fontSize = 0;
        FontStyle fontStyle{};
        TextAnchor alignment{};
        HorizontalWrap horizontal{};
        VerticalWrap vertical{};
        float lineSpacing = 0;
        bool bestFit = false;
        int bestFitMin = 0;
        int bestFitMax = 0;
        Effect outline;
        Effect shadow;
        Vector2 rectSize;
        float scale = 0;
        Color fill;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey(float scale) const;
    // Canvas units to the pixels the text is rasterized at.
    float PixelScale() const;
    int FittedSize(float scale) const;
    // Line layout at `pixelSize`, remembered for the last few sizes and widths asked (layout asks for
    // preferred sizes on every rebuild; shaping them again each time would cost more than the layout).
    const TextShaper::Lines& Measure(int pixelSize, int maxWidth) const;

    struct Measured {
        std::string text;
        std::string font;
        FontStyle fontStyle{};
        float lineSpacing = 0;
        int pixelSize = 0;
        int maxWidth = 0;
        TextShaper::Lines lines;
    };
    mutable std::vector<Measured> _measured;

    std::shared_ptr<Texture2D> _texture;
    Key _builtKey;
    bool _built = false;
    Rect _quadArea;  // local
    Rect _firstLine; // local box of the first line
    std::string _firstLineText;
    TextShaper::Lines _firstLineLayout;
    int _builtPixelSize = 0;

    template <typename T> void SetAndRedraw(T& field, T value) {
        if (field != value) {
            field = value;
            SetVerticesDirty();
        }
    }
    template <typename T> void SetAndRelayout(T& field, T value) {
        if (field != value) {
            field = value;
            SetLayoutDirty();
        }
    }

    std::string _text;
    std::string _font = DEFAULT_FONT;
    int _fontSize = 32;
    FontStyle _fontStyle = FontStyle::Normal;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    HorizontalWrap _horizontalOverflow = HorizontalWrap::Wrap;
    VerticalWrap _verticalOverflow = VerticalWrap::Truncate;
    float _lineSpacing = 1;
    bool _bestFit = false;
    int _bestFitMin = 10;
    int _bestFitMax = 40;
    Effect _outline;
    Effect _shadow;
};

} // namespace Platform::UI
