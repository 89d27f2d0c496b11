/*
 * Turns a character's place along the text width into an angle on the circle, then that angle into
 * a position and a turn.
 */
#include "menu/MainMenu/Text/TextProOnACircle.h"

#include <cmath>
#include <numbers>

namespace Coloring1::Menu::MainMenu::Text {

bool TextProOnACircle::ParametersHaveChanged() {
    // The remembered values start at the largest float, so the first call reports a change.
    bool changed = _radius != _oldRadius || _arcDegrees != _oldArcDegrees || _angularOffset != _oldAngularOffset;
    _oldRadius = _radius;
    _oldArcDegrees = _arcDegrees;
    _oldAngularOffset = _angularOffset;
    return changed;
}

void TextProOnACircle::OnLaidOut(float minX, float maxX) {
    if (_fitArcToText && _radius > 0) {
        // Width over radius is the angle in radians: width 5 on radius 10 gives 0.5, about 28.6
        // degrees.
        _arcDegrees = (maxX - minX) / _radius * 180 / std::numbers::pi_v<float>;
        _oldArcDegrees = _arcDegrees; // a derived arc is no change of the parameters
    }
}

CharacterMatrix TextProOnACircle::ComputeTransformationMatrix(Platform::Vector3, float zeroToOnePos,
                                                              const Platform::UI::TextMesh::TextInfo& textInfo,
                                                              int charIdx) {
    constexpr float DEG = std::numbers::pi_v<float> / 180;
    float phi = ((zeroToOnePos - 0.5f) * _arcDegrees + _angularOffset) * DEG;
    float firstLineTop = textInfo.lineInfo.empty() ? 0.0f : textInfo.lineInfo[0].lineExtents.max.y;
    int line = charIdx >= 0 && charIdx < static_cast<int>(textInfo.characterInfo.size())
                   ? textInfo.characterInfo[static_cast<std::size_t>(charIdx)].lineNumber
                   : 0;
    float r = _radius - firstLineTop * static_cast<float>(line);
    float c = std::cos(phi);
    float s = std::sin(phi);
    float degrees = std::atan2(s, c) / DEG;
    // At phi = -90 a character sits at (0, r) unturned; at -135 it sits up to the left, turned 45
    // degrees anticlockwise.
    return CharacterMatrix::TRS({r * c, -r * s, 0}, -degrees - 90);
}

} // namespace Coloring1::Menu::MainMenu::Text
