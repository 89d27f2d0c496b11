#pragma once
// TextWarping: a text whose baseline follows `_vertexCurve` across its width, each character turned along
// the curve. It checks for changes every frame and rebuilds only when the text was laid out again, the
// scale changed or the value of the curve's second key changed (other keys alone are not watched).

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/ui/TextMesh.h"

namespace Coloring1::Menu::MainMenu::Text {

class TextWarping : public Platform::Component {
public:
    Platform::AnimationCurve _vertexCurve{{0, 0}, {0.25f, 2}, {0.5f, 0}, {0.75f, 2}, {1, 0}};
    // Multiplied by 10 once when warping starts.
    float _curveScale = 1;

    int rebuildCount() const { return _rebuilds; }

protected:
    void Awake() override;
    void Start() override;

private:
    Platform::Routine WarpText();
    bool NeedsRebuild(float oldScale, const Platform::AnimationCurve& oldCurve) const;
    void Warp(Platform::UI::TextMesh& text);

    Platform::Ref<Platform::UI::TextMesh> _textComponent;
    int _rebuilds = 0;
};

} // namespace Coloring1::Menu::MainMenu::Text
