/*
 * Lays out text as vertices, colors and character records that callers can edit, and draws them as
 * quads. LayOut fills _info from the settings in a Key, BuildQuads turns its meshes into _quads,
 * and PopulateQuads hands out tinted copies of those. A caller changes the data from textInfo and
 * then calls UpdateVertexData, since drawing reads the quads and not the vertices. A changed key
 * lays everything out anew and drops such edits, while a changed color only repaints the vertices.
 */
#include "platform/ui/TextMesh.h"

#include "platform/io/Utf8.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextMeshAtlas.h"
#include "platform/ui/TextShaper.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

namespace {

// Column and Row split an anchor numbered row by row, three to a row: value 7 is column 1 (centre)
// of row 2 (bottom).
int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}

int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

// Whether the characters from `at` of `text` are `line`.
bool Matches(const std::u32string& text, std::size_t at, const std::u32string& line) {
    return at <= text.size() && text.compare(at, line.size(), line) == 0;
}

// The flag lets the first box replace the empty start value; joining it with a zero rect would
// stretch the bounds to the local origin.
void Grow(Rect& box, bool& any, Rect add) {
    if (!any) {
        box = add;
        any = true;
        return;
    }
    float x0 = std::min(box.x, add.x);
    float y0 = std::min(box.y, add.y);
    float x1 = std::max(box.xMax(), add.xMax());
    float y1 = std::max(box.yMax(), add.yMax());
    box = Rect{x0, y0, x1 - x0, y1 - y0};
}

} // namespace

// The color is left out on purpose: it changes no positions, and RepaintIfColorChanged handles it
// without losing moved vertices.
TextMesh::Key TextMesh::CurrentKey() const {
    auto* c = canvas();
    return Key{_text,
               _font,
               _fontSize,
               _fontStyle,
               _alignment,
               _horizontalOverflow,
               _lineSpacing,
               rectTransform().rect().size(),
               c ? c->scaleFactor() : 1.0f};
}

// Lays out even when the key is unchanged, which also undoes edits to the vertices. It clears the
// flag that EnsureLaidOut raises, as the caller here knows about the new layout.
void TextMesh::ForceMeshUpdate() {
    LayOut(CurrentKey());
    _havePropertiesChanged = false;
}

// The reference stays valid, but its contents are replaced by the next layout, so character and
// vertex indices shouldn't be kept across a change of text, font, rect size or scale.
TextMesh::TextInfo& TextMesh::textInfo() {
    EnsureLaidOut();
    RepaintIfColorChanged();
    return _info;
}

Rect TextMesh::bounds() {
    EnsureLaidOut();
    return _bounds;
}

void TextMesh::UpdateVertexData() {
    BuildQuads();
    SetVerticesDirty();
}

void TextMesh::PopulateQuads(UiQuads& out) {
    EnsureLaidOut();
    RepaintIfColorChanged();
    // The tint goes onto copies, so _quads keeps its own colors and repeated drawing doesn't
    // multiply the tint again.
    Color tinted = tint();
    for (UiQuad q : _quads) {
        q.color = q.color * tinted;
        out.push_back(q);
    }
}

void TextMesh::EnsureLaidOut() {
    Key key = CurrentKey();
    if (!_laidOut || !(key == _laidOutKey)) {
        LayOut(key);
        // Edits made on the old layout are gone.
        _havePropertiesChanged = true;
    }
}

// Overwrites the vertex colors, edited ones included, but leaves the positions alone. LayOut
// records the color it painted with, so a fresh layout isn't repainted.
void TextMesh::RepaintIfColorChanged() {
    if (_color == _paintedColor) {
        return;
    }
    _paintedColor = _color;
    for (auto& mesh : _info.meshInfo) {
        std::fill(mesh.colors.begin(), mesh.colors.end(), _color);
    }
    BuildQuads();
}

void TextMesh::LayOut(const Key& key) {
    _laidOut = true;
    _laidOutKey = key;
    _paintedColor = _color;
    _info = TextInfo{};
    _bounds = Rect{};
    _shapedLines.clear();
    // With _info now empty this clears the quads, so the early returns below leave none that point
    // to the line textures just released.
    BuildQuads();
    if (key.text.empty()) {
        return;
    }
    // The sizes below are divided by the scale, so zero or less is replaced by 1.
    float scale = key.scale > 0 ? key.scale : 1.0f;
    TextShaper::Style style;
    style.family = key.font;
    style.bold = key.fontStyle == Text::FontStyle::Bold || key.fontStyle == Text::FontStyle::BoldAndItalic;
    style.italic = key.fontStyle == Text::FontStyle::Italic || key.fontStyle == Text::FontStyle::BoldAndItalic;
    style.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(key.fontSize) * scale)));
    style.lineSpacing = key.lineSpacing;
    Rect r = rectTransform().rect();
    int maxWidth = key.horizontal == Text::HorizontalWrap::Wrap ? static_cast<int>(r.width * scale) : 0;
    TextShaper::Lines lines = TextShaper::Layout(key.text, style, maxWidth);
    TextShaper::GlyphLines glyphs = TextShaper::PlaceGlyphs(key.text, lines, style);
    if (lines.lines.empty() || !glyphs.font) {
        return;
    }
    // Text that needs shaping is drawn as one picture per line; other text gets a quad per inked
    // glyph. The widths come from whichever of the two layouts is drawn, so that alignment agrees
    // with it.
    bool shaped = TextShaper::NeedsShaping(key.text);
    const std::vector<int>& widths = shaped ? lines.widths : glyphs.widths;
    int n = static_cast<int>(lines.lines.size());
    float blockW = static_cast<float>(*std::max_element(widths.begin(), widths.end())) / scale;
    float lineH = static_cast<float>(lines.lineHeight) / scale;
    float blockH = lineH * static_cast<float>(n);
    int column = Column(key.alignment);
    float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - blockW) * 0.5f : r.xMax() - blockW;
    int row = Row(key.alignment);
    float top = row == 0 ? r.yMax() : row == 1 ? r.y + (r.height + blockH) * 0.5f : r.y + blockH;

    std::u32string all = Utf8::Decode(key.text);
    std::size_t cursor = 0;
    std::vector<const Texture*> materials; // the texture of each material, for finding a page's
    // Gives the index of a texture's mesh, adding one when the texture is new. Both lists grow
    // together, so an index into one holds for the other.
    auto materialOf = [&](Texture* texture) {
        auto it = std::find(materials.begin(), materials.end(), texture);
        if (it != materials.end()) {
            return static_cast<int>(it - materials.begin());
        }
        materials.push_back(texture);
        _info.meshInfo.push_back({texture, {}, {}, {}});
        return static_cast<int>(materials.size()) - 1;
    };
    // Corners go in as bottom left, top left, top right, bottom right. BuildQuads depends on that
    // order and on four vertices to each uv rect.
    auto addQuad = [&](int material, Rect box, Rect uv) {
        auto& mesh = _info.meshInfo[static_cast<std::size_t>(material)];
        int first = static_cast<int>(mesh.vertices.size());
        mesh.vertices.insert(mesh.vertices.end(), {Vector3{box.x, box.y}, Vector3{box.x, box.yMax()},
                                                   Vector3{box.xMax(), box.yMax()}, Vector3{box.xMax(), box.y}});
        mesh.colors.insert(mesh.colors.end(), 4, _color);
        mesh.uvs.push_back(uv);
        return first;
    };
    bool anyBox = false;

    for (int i = 0; i < n; ++i) {
        float lineW = static_cast<float>(widths[static_cast<std::size_t>(i)]) / scale;
        float lineX = x + (column == 1 ? (blockW - lineW) * 0.5f : column == 2 ? blockW - lineW : 0);
        float lineTop = top - lineH * static_cast<float>(i);
        float baseline = lineTop - static_cast<float>(glyphs.ascent) / scale;
        float descender = baseline + static_cast<float>(glyphs.descent) / scale;
        LineInfo line;
        line.firstCharacterIndex = static_cast<int>(_info.characterInfo.size());
        line.baseline = baseline;
        line.ascender = lineTop;
        line.descender = descender;
        line.width = lineW;
        line.lineExtents = {{lineX, descender}, {lineX + lineW, lineTop}};
        // Records a character without a quad: its box shrinks to a point on the baseline at the
        // pen. It still takes a place in characterInfo, so later characters keep their indices.
        auto invisible = [&](char32_t c, float pen) {
            CharacterInfo info;
            info.character = c;
            info.lineNumber = i;
            info.baseLine = baseline;
            info.ascender = lineTop;
            info.descender = descender;
            info.origin = info.xAdvance = pen;
            info.bottomLeft = info.topRight = {pen, baseline};
            _info.characterInfo.push_back(info);
        };

        std::u32string chars = Utf8::Decode(lines.lines[static_cast<std::size_t>(i)]);
        if (shaped) {
            // The line is one picture, so its characters have no vertices of their own and are all
            // recorded at the line's start.
            for (char32_t c : chars) {
                invisible(c, lineX);
            }
            if (!chars.empty()) {
                int marginLeft = 0;
                int marginTop = 0;
                auto texture = std::make_shared<Texture2D>(TextShaper::Rasterize(
                    lines.Line(static_cast<std::size_t>(i)), style, TextShaper::Paint{}, marginLeft, marginTop));
                Rect box{lineX, lineTop - static_cast<float>(texture->height()) / scale,
                         static_cast<float>(texture->width()) / scale, static_cast<float>(texture->height()) / scale};
                Rect uv{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
                addQuad(materialOf(texture.get()), box, uv);
                Grow(_bounds, anyBox, box);
                // The mesh and its quads hold a plain pointer to the texture; this list keeps it
                // alive until the next layout.
                _shapedLines.push_back(std::move(texture));
            }
        } else {
            for (const auto& placed : glyphs.lines[static_cast<std::size_t>(i)]) {
                float pen = lineX + static_cast<float>(placed.penX) / scale;
                const auto& glyph = TextMeshAtlas::Find(glyphs.font, placed.code);
                // A glyph without ink, such as a space, draws nothing but still moves the pen, so
                // its advance is filled in after the record is made.
                if (!glyph.ink) {
                    invisible(placed.code, pen);
                    _info.characterInfo.back().xAdvance = pen + static_cast<float>(placed.advance) / scale;
                    continue;
                }
                float left = pen + static_cast<float>(glyph.left) / scale;
                float upper = baseline + static_cast<float>(glyph.top) / scale;
                Rect box{left, upper - static_cast<float>(glyph.height) / scale,
                         static_cast<float>(glyph.width) / scale, static_cast<float>(glyph.height) / scale};
                CharacterInfo info;
                info.character = placed.code;
                info.isVisible = true;
                info.materialIndex = materialOf(glyph.page);
                info.vertexIndex = addQuad(info.materialIndex, box, glyph.uv);
                info.lineNumber = i;
                info.baseLine = baseline;
                info.ascender = lineTop;
                info.descender = descender;
                info.origin = pen;
                info.xAdvance = pen + static_cast<float>(placed.advance) / scale;
                info.bottomLeft = {box.x, box.y};
                info.topRight = {box.xMax(), box.yMax()};
                _info.characterInfo.push_back(info);
                Grow(_bounds, anyBox, box);
            }
        }
        // The line's characters in the text, then the space or line break it ended at (a word cut inside
        // ends at neither).
        if (Matches(all, cursor, chars)) {
            // The cursor follows the lines through the original text, to find the characters that
            // wrapping left out of them.
            cursor += chars.size();
            bool last = i + 1 == n;
            // For "ab cd" wrapped after "ab", the cursor stands on the space and "cd" follows it,
            // so the space is recorded and 'c' keeps index 3 as in the text. An empty next line
            // matches at once, so a space ending the text is recorded too.
            const std::u32string next = last ? U"" : Utf8::Decode(lines.lines[static_cast<std::size_t>(i) + 1]);
            if (cursor < all.size() &&
                (all[cursor] == U'\n' || (all[cursor] == U' ' && Matches(all, cursor + 1, next)))) {
                invisible(all[cursor], lineX + lineW);
                ++cursor;
            }
        }
        // Counted after the break character was added, so that character belongs to the line it
        // ends.
        line.characterCount = static_cast<int>(_info.characterInfo.size()) - line.firstCharacterIndex;
        _info.lineInfo.push_back(line);
    }
    _info.characterCount = static_cast<int>(_info.characterInfo.size());
    _info.lineCount = n;
    BuildQuads();
}

void TextMesh::BuildQuads() {
    _quads.clear();
    for (const auto& mesh : _info.meshInfo) {
        // Callers can resize these lists, so a quad lacking any of its four vertices is skipped.
        for (std::size_t q = 0; q < mesh.uvs.size() && q * 4 + 3 < mesh.vertices.size(); ++q) {
            const Vector3* v = &mesh.vertices[q * 4];
            // The parallelogram nearest to the four corners: their centre and their mean edges.
            Vector2 centre = (v[0].XY() + v[1].XY() + v[2].XY() + v[3].XY()) * 0.25f;
            // A UiQuad has one corner and two edges, so a freely bent shape is averaged. Raising
            // the top right corner of a unit square by 1 gives edges (1, 0.5) and (0, 1.5) from
            // the corner (0, -0.25).
            Vector2 axisU = ((v[3].XY() - v[0].XY()) + (v[2].XY() - v[1].XY())) * 0.5f;
            Vector2 axisV = ((v[1].XY() - v[0].XY()) + (v[2].XY() - v[3].XY())) * 0.5f;
            Color color{0, 0, 0, 0};
            // A quad has a single color, so a gradient over its corners becomes their mean. A
            // corner with no color entry adds nothing to the sum.
            for (std::size_t k = 0; k < 4 && q * 4 + k < mesh.colors.size(); ++k) {
                color = color + mesh.colors[q * 4 + k] * 0.25f;
            }
            // Going back half of both edges from the centre gives the starting corner, which is
            // v[0] itself as long as the shape is a parallelogram.
            UiQuad quad{mesh.texture, centre - (axisU + axisV) * 0.5f, axisU, axisV, mesh.uvs[q], color};
            // Upright glyphs meet whole pixels; moving ones glide.
            quad.snap = axisU.y == 0 && axisV.x == 0;
            _quads.push_back(quad);
        }
    }
}

} // namespace Platform::UI
