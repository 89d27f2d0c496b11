/*
 * Bends laid-out text by moving its vertices, four to a character. Refresh decides whether
 * anything changed, lays the text out afresh, passes its extent to OnLaidOut and then asks the
 * subclass for one matrix per visible character. BendWholeLines handles the meshes that hold no
 * visible characters. UpdateVertexData comes last, after both have edited the vertex arrays.
 */
#include "menu/MainMenu/Text/TextProOnACurve.h"

#include <vector>

namespace Coloring1::Menu::MainMenu::Text {

using Platform::Vector3;
using Platform::UI::TextMesh;

float ZeroToOne(float x, float minX, float maxX) {
    float width = maxX - minX;
    // Written as a negation so that a NaN width also gives the middle.
    if (!(width > 0)) {
        return 0.5f;
    }
    return (x - minX) / width;
}

void TextProOnACurve::Awake() {
    _textComponent = GetComponent<TextMesh>();
}

bool TextProOnACurve::Refresh() {
    auto* text = _textComponent.Get();
    if (!text) {
        return false;
    }
    // Both checks run: the circle's stored parameters are brought up to date in any case.
    bool changed = ParametersHaveChanged();
    if (!_forceUpdate && !text->havePropertiesChanged() && !changed) {
        return false;
    }
    _forceUpdate = false;
    // Starts again from flat vertices; bending those of the last pass would bend them twice.
    text->ForceMeshUpdate();
    auto& info = text->textInfo();
    if (info.characterCount == 0) {
        return true;
    }
    Platform::Rect bounds = text->bounds();
    float minX = bounds.x;
    float maxX = bounds.xMax();
    OnLaidOut(minX, maxX);
    for (int i = 0; i < info.characterCount; ++i) {
        const auto& c = info.characterInfo[static_cast<std::size_t>(i)];
        if (!c.isVisible) {
            continue;
        }
        auto& vertices = info.meshInfo[static_cast<std::size_t>(c.materialIndex)].vertices;
        auto first = static_cast<std::size_t>(c.vertexIndex);
        Vector3 mid{(vertices[first].x + vertices[first + 2].x) / 2, c.baseLine, 0};
        CharacterMatrix matrix = ComputeTransformationMatrix(mid, ZeroToOne(mid.x, minX, maxX), info, i);
        for (std::size_t k = 0; k < 4; ++k) {
            // Taking the vertices relative to the baseline midpoint makes the character turn about
            // that point, and the matrix's translation becomes the midpoint's new place.
            vertices[first + k] = matrix.MultiplyPoint(vertices[first + k] - mid);
        }
    }
    BendWholeLines(info);
    text->UpdateVertexData();
    return true;
}

void TextProOnACurve::BendWholeLines(TextMesh::TextInfo& info) {
    std::vector<bool> used(info.meshInfo.size(), false);
    for (const auto& c : info.characterInfo) {
        if (c.isVisible && c.materialIndex >= 0) {
            used[static_cast<std::size_t>(c.materialIndex)] = true;
        }
    }
    for (std::size_t m = 0; m < info.meshInfo.size(); ++m) {
        auto& vertices = info.meshInfo[m].vertices;
        // These meshes were bent character by character in Refresh and must not be moved again.
        if (used[m]) {
            continue;
        }
        for (std::size_t first = 0; first + 3 < vertices.size(); first += 4) {
            Vector3 mid{(vertices[first].x + vertices[first + 2].x) / 2, vertices[first].y, 0};
            // Lines drawn whole come in line order, one quad each.
            int line = 0;
            for (std::size_t other = 0; other < m; ++other) {
                line += used[other] ? 0 : 1;
            }
            int charIdx = line < info.lineCount ? info.lineInfo[static_cast<std::size_t>(line)].firstCharacterIndex : 0;
            CharacterMatrix matrix = ComputeTransformationMatrix(mid, 0.5f, info, charIdx);
            for (std::size_t k = 0; k < 4; ++k) {
                vertices[first + k] = matrix.MultiplyPoint(vertices[first + k] - mid);
            }
        }
    }
}

} // namespace Coloring1::Menu::MainMenu::Text
