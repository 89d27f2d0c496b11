#pragma once
// PivotRotation: the pivot a card title hangs from. It swings the title with the card's closeness to the
// middle and fades the text in and out; when the card is chosen it spins half a turn.

#include "menu/MainMenu/Scroll/ScrollComponentState.h"

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/TextMesh.h"

namespace Coloring1::Menu::MainMenu::Text {

class PivotRotation : public Platform::Component {
public:
    static constexpr float ANGLE_OF_VISIBILITY_ZONE = 60;
    static constexpr float FADE_SECONDS = 0.1f;

    float _durationRotationOnSceneTransition = 0.6f;
    Platform::Ref<Platform::UI::TextMesh> _text;
    // The nearest card among the parents unless set.
    Platform::Ref<Scroll::ScrollComponentState> _component;

    void PerformRotationEffect();
    // Swings and fades for closeness `p`; returns the target angle.
    float PerformRotation(float p);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCloseness(float p) { PerformRotation(p); }
    Platform::Tween _rotationTweener;
};

} // namespace Coloring1::Menu::MainMenu::Text
