#pragma once
// TextProOnACurve: base of texts bent along a curve. After each layout of the text (and whenever the curve's
// parameters change) every visible character is moved so that its baseline midpoint sits where
// ComputeTransformationMatrix puts it; otherwise the bent vertices stay as they are and cost nothing.
//
// A line drawn whole (a joined or right-to-left script) has no characters of its own; it is moved as one
// character standing in the middle of the curve, so it keeps its place on the bent title.

#include "menu/MainMenu/Text/CharacterMatrix.h"

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/TextMesh.h"

namespace Coloring1::Menu::MainMenu::Text {

class TextProOnACurve : public Platform::Component {
public:
    // Bends the text now if anything changed; true when it did.
    bool Refresh();

protected:
    void Awake() override;
    void OnEnable() override { _forceUpdate = true; }
    void LateUpdate() override { Refresh(); }

    virtual bool ParametersHaveChanged() = 0;
    // Called after each layout, before the characters are placed, with the text's horizontal extent.
    virtual void OnLaidOut(float /*minX*/, float /*maxX*/) {}
    virtual CharacterMatrix ComputeTransformationMatrix(Platform::Vector3 charMidBaselinePos, float zeroToOnePos,
                                                        const Platform::UI::TextMesh::TextInfo& textInfo,
                                                        int charIdx) = 0;

    Platform::Ref<Platform::UI::TextMesh> _textComponent;
    bool _forceUpdate = false;

private:
    void BendWholeLines(Platform::UI::TextMesh::TextInfo& info);
};

// Where along a text's width `x` lies, 0 at its left and 1 at its right; 0.5 for a text without width
// (one narrow character), so a lone character stands in the middle of the curve.
float ZeroToOne(float x, float minX, float maxX);

} // namespace Coloring1::Menu::MainMenu::Text
