#pragma once
// TextProOnACircle: a text bent along a circle around its own origin. The first line runs along the circle of
// `_radius`, each further line on a circle smaller by the first line's height; the text spans
// `_arcDegrees`, centred at `_angularOffset` (-90: across the top).

#include "menu/MainMenu/Text/TextProOnACurve.h"

#include <limits>

namespace Coloring1::Menu::MainMenu::Text {

class TextProOnACircle : public TextProOnACurve {
public:
    float _radius = 10;
    float _arcDegrees = 90;
    float _angularOffset = -90;
    // The arc follows the text's own width (a word in any language keeps its letter spacing) instead of
    // `_arcDegrees`.
    bool _fitArcToText = false;

    bool ParametersHaveChanged() override;
    CharacterMatrix ComputeTransformationMatrix(Platform::Vector3 charMidBaselinePos, float zeroToOnePos,
                                                const Platform::UI::TextMesh::TextInfo& textInfo, int charIdx) override;

protected:
    void OnLaidOut(float minX, float maxX) override;

private:
    float _oldRadius = std::numeric_limits<float>::max();
    float _oldArcDegrees = std::numeric_limits<float>::max();
    float _oldAngularOffset = std::numeric_limits<float>::max();
};

} // namespace Coloring1::Menu::MainMenu::Text
