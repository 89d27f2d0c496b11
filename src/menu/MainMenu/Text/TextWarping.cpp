/*
 * Runs one endless routine, started in Start, that lifts and turns each visible character to
 * follow a curve. The routine keeps copies of the scale and curve it last built with, and
 * NeedsRebuild compares the current ones against them. Each rebuild lays the text out flat before
 * Warp moves its vertices, so warps do not pile up.
 */
#include "menu/MainMenu/Text/TextWarping.h"

#include "menu/MainMenu/Text/CharacterMatrix.h"
#include "menu/MainMenu/Text/TextProOnACurve.h"

#include <cmath>

namespace Coloring1::Menu::MainMenu::Text {

using Platform::Vector3;

namespace {
// Pause after each warp, which holds a constantly changing text to about 40 warps a second.
constexpr float CYCLE_SECONDS = 0.025f;
constexpr float RAD_TO_DEG = 57.29578f;
} // namespace

void TextWarping::Awake() {
    _textComponent = GetComponent<Platform::UI::TextMesh>();
}

void TextWarping::Start() {
    StartRoutine(WarpText());
}

bool TextWarping::NeedsRebuild(float oldScale, const Platform::AnimationCurve& oldCurve) const {
    auto* text = _textComponent.Get();
    if (text && text->havePropertiesChanged()) {
        return true;
    }
    if (_curveScale != oldScale) {
        return true;
    }
    bool hasSecond = _vertexCurve.Length() > 1;
    // Gaining or losing the second key counts as a change, and this check also guards the indexing
    // below.
    if (hasSecond != (oldCurve.Length() > 1)) {
        return true;
    }
    return hasSecond && _vertexCurve[1].value != oldCurve[1].value;
}

Platform::Routine TextWarping::WarpText() {
    _vertexCurve.SetPreWrapMode(Platform::WrapMode::Once);
    _vertexCurve.SetPostWrapMode(Platform::WrapMode::Once);
    // Done before the copy is taken, so it does not count as a change. A scale assigned later is
    // used as it is, without the factor of ten.
    _curveScale *= 10;
    bool first = true;
    float oldScale = _curveScale;
    Platform::AnimationCurve oldCurve = _vertexCurve;
    while (true) {
        // The first pass always builds: the text counts as changed when warping starts.
        if (!first && !NeedsRebuild(oldScale, oldCurve)) {
            co_await Platform::NextFrame();
            continue;
        }
        first = false;
        oldScale = _curveScale;
        oldCurve = _vertexCurve;
        auto* text = _textComponent.Get();
        if (!text) {
            // Ends the routine for good: a text that has gone is not looked for again.
            co_return;
        }
        text->ForceMeshUpdate();
        if (text->textInfo().characterCount == 0) {
            continue;
        }
        Warp(*text);
        ++_rebuilds;
        co_await Platform::WaitForSeconds(CYCLE_SECONDS);
    }
}

void TextWarping::Warp(Platform::UI::TextMesh& text) {
    auto& info = text.textInfo();
    Platform::Rect bounds = text.bounds();
    float minX = bounds.x;
    float maxX = bounds.xMax();
    float width = maxX - minX;
    for (const auto& c : info.characterInfo) {
        if (!c.isVisible) {
            continue;
        }
        auto& vertices = info.meshInfo[static_cast<std::size_t>(c.materialIndex)].vertices;
        auto first = static_cast<std::size_t>(c.vertexIndex);
        Vector3 mid{(vertices[first].x + vertices[first + 2].x) / 2, c.baseLine, 0};
        float x0 = ZeroToOne(mid.x, minX, maxX);
        float x1 = x0 + 0.0001f;
        // With the default curve and scale, a character a quarter of the way along gets 2 * 10 and
        // rises 20 units.
        float y0 = _vertexCurve.Evaluate(x0) * _curveScale;
        float y1 = _vertexCurve.Evaluate(x1) * _curveScale;
        // Slope of the baseline, from a second sample a ten-thousandth of the width further right.
        Platform::Vector2 tangent{x1 * width + minX - mid.x, y1 - y0};
        float length = std::sqrt(tangent.SqrMagnitude());
        tangent = length < 0.00001f ? Platform::Vector2{} : tangent / length;
        // Rounding can push the cosine just past 1, where acos would give NaN.
        float delta = std::acos(std::fmax(-1.0f, std::fmin(1.0f, tangent.x))) * RAD_TO_DEG;
        // The arc cosine has no sign, so a falling curve takes the angle from the other side: 30
        // degrees down becomes 330.
        float angle = tangent.y > 0 ? delta : 360 - delta;
        CharacterMatrix matrix = CharacterMatrix::TRS({0, y0, 0}, angle);
        for (std::size_t k = 0; k < 4; ++k) {
            vertices[first + k] = matrix.MultiplyPoint(vertices[first + k] - mid) + mid;
        }
    }
    text.UpdateVertexData();
}

} // namespace Coloring1::Menu::MainMenu::Text
