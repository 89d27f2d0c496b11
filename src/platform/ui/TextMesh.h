#pragma once
// TextMesh: a text whose characters are quads of four vertices that callers can move and recolor one by
// one after layout (curved, waving and spinning titles). Lines come from the same engine as Text (fonts,
// fallbacks, wrapping at the rect's width); each character is then placed from its glyph's metrics and
// kerning and drawn from a glyph atlas shared by every text of that font and size.
//
// The edit cycle:
//     text->ForceMeshUpdate();                 // lay out now; textInfo() holds fresh vertices
//     auto& info = text->textInfo();
//     for (const auto& c : info.characterInfo) // move the visible ones
//         if (c.isVisible) info.meshInfo[c.materialIndex].vertices[c.vertexIndex + k] = ...;
//     text->UpdateVertexData();                // draw the edited vertices
// Edits last until the mesh is laid out again: by ForceMeshUpdate, or at drawing when something that shows
// changed (text, font, size, style, alignment, wrapping, the rect's size, the canvas's scale). Such a change
// raises havePropertiesChanged(), which only ForceMeshUpdate clears, so an effect knows to edit again.
//
// Vertices are local to the rect (pivot at (0, 0)), four per visible character: 0 lower left, 1 upper left,
// 2 upper right, 3 lower right. The canvas draws parallelograms: a quad is drawn as the parallelogram that
// best fits its four corners (exact for moved, turned and scaled characters), tinted with the average of
// its four vertex colors (the rasterizer has no color gradients) times the cross-fade tint.
//
// Texts that join their letters or run right to left (Arabic, Hebrew) are not placed glyph by glyph: each
// of their lines is one shaped quad in a material of its own, and their characters report invisible.
// Lines are never truncated: a text overflows its rect vertically.

#include "platform/core/Vector3.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Texture;
class Texture2D;
} // namespace Platform

namespace Platform::UI {

class TextMesh : public Graphic {
public:
    struct CharacterInfo {
        char32_t character = 0;
        bool isVisible = false; // has a quad of its own (spaces and line breaks do not)
        int vertexIndex = -1;   // the first of its four vertices in its material's arrays; -1 when invisible
        int materialIndex = -1;
        int lineNumber = 0;
        float baseLine = 0; // local y
        float ascender = 0; // local y of its line's top and bottom
        float descender = 0;
        float origin = 0;   // local x of the pen
        float xAdvance = 0; // local x of the next pen
        Vector2 bottomLeft; // its glyph's box as laid out
        Vector2 topRight;
    };
    struct Extents {
        Vector2 min;
        Vector2 max;
    };
    struct LineInfo {
        int firstCharacterIndex = 0;
        int characterCount = 0; // with the space or line break that ends it
        float baseline = 0;
        float ascender = 0;
        float descender = 0;
        float width = 0;
        Extents lineExtents; // from its left and descender to its right and ascender
    };
    struct MeshInfo {
        Texture* texture = nullptr; // alive while the text is
        std::vector<Vector3> vertices;
        std::vector<Color> colors;
        std::vector<Rect> uvs; // texture pixels, y up, one per quad
    };
    struct TextInfo {
        int characterCount = 0;
        int lineCount = 0;
        std::vector<CharacterInfo> characterInfo;
        std::vector<LineInfo> lineInfo;
        std::vector<MeshInfo> meshInfo; // one per material
    };

    const std::string& text() const { return _text; }
    void SetText(std::string text) { SetAndRelayout(_text, std::move(text)); }
    const std::string& font() const { return _font; }
    void SetFont(std::string family) { SetAndRelayout(_font, std::move(family)); }
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size) { SetAndRelayout(_fontSize, size < 1 ? 1 : size); }
    Text::FontStyle fontStyle() const { return _fontStyle; }
    void SetFontStyle(Text::FontStyle style) { SetAndRelayout(_fontStyle, style); }
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { SetAndRelayout(_alignment, alignment); }
    Text::HorizontalWrap horizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(Text::HorizontalWrap wrap) { SetAndRelayout(_horizontalOverflow, wrap); }
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { SetAndRelayout(_lineSpacing, spacing); }

    // True after a change that lays the mesh out again (so vertex edits are or will be lost), until the
    // next ForceMeshUpdate.
    bool havePropertiesChanged() const { return _havePropertiesChanged; }
    // Lays the mesh out now from the properties, dropping vertex edits.
    void ForceMeshUpdate();
    // The layout and the editable vertices. A new color repaints every vertex (color edits are lost, moved
    // vertices stay).
    TextInfo& textInfo();
    // The laid-out box of the visible characters, local; empty at (0, 0) when there are none.
    Rect bounds();
    // Draws the vertices and colors as they are now in textInfo().
    void UpdateVertexData();

    void PopulateQuads(UiQuads& out) override;

private:
    struct Key {
        std::string text;
        std::string font;
        int fontSize = 0;
        Text::FontStyle fontStyle{};
        TextAnchor alignment{};
        Text::HorizontalWrap horizontal{};
        float lineSpacing = 0;
        Vector2 rectSize;
        float scale = 0;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;
    void EnsureLaidOut();
    void LayOut(const Key& key);
    void RepaintIfColorChanged();
    void BuildQuads();

    template <typename T> void SetAndRelayout(T& field, T value) {
        if (field != value) {
            field = std::move(value);
            _havePropertiesChanged = true;
            SetLayoutDirty();
        }
    }

    std::string _text;
    std::string _font = Text::DEFAULT_FONT;
    int _fontSize = 32;
    Text::FontStyle _fontStyle = Text::FontStyle::Normal;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    Text::HorizontalWrap _horizontalOverflow = Text::HorizontalWrap::Wrap;
    float _lineSpacing = 1;

    bool _havePropertiesChanged = true;
    bool _laidOut = false;
    Key _laidOutKey;
    Color _paintedColor;
    TextInfo _info;
    Rect _bounds;
    std::vector<std::shared_ptr<Texture2D>> _shapedLines; // textures of lines drawn whole
    UiQuads _quads;                                       // what is drawn, in the vertices' local space
};

} // namespace Platform::UI
