#pragma once
// TextRotation: a card title that swings and fades by itself (no pivot), setting its alpha at once. On its
// first closeness report it switches its curved-text component on, so a bent title is bent only once it
// comes near the middle.

#include "menu/MainMenu/Scroll/ScrollComponentState.h"
#include "menu/MainMenu/Text/TextProOnACurve.h"

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/TextMesh.h"

namespace Coloring1::Menu::MainMenu::Text {

class TextRotation : public Platform::Component {
public:
    static constexpr float ANGLE_OF_VISIBILITY_ZONE = 60;

    float _durationRotationOnSceneTransition = 0.6f;
    // The nearest card among the parents unless set.
    Platform::Ref<Scroll::ScrollComponentState> _component;

    void PerformRotationEffect();
    float PerformRotation(float p);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCloseness(float p);

    Platform::Ref<Platform::UI::TextMesh> _text;
    Platform::Ref<TextProOnACurve> _textProOnACurve;
    bool _isCurvedTextInitialized = false;
    Platform::Tween _rotationTweener;
};

} // namespace Coloring1::Menu::MainMenu::Text
