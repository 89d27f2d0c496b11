#pragma once
// SceneStartEffect: the three visible cards fly into place when the menu opens (the middle one drops in from
// above while its title swings upright); then the menu may be touched. Runs once per scene.

#include "menu/MainMenu/Scroll/ScrollList.h"

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/tween/Sequence.h"

namespace Coloring1::Menu::MainMenu {

class SceneStartEffect : public Platform::Component {
public:
    Platform::Ref<Scroll::ScrollList> _scrollList;
    float durationTransitionEffect = 0.6f;

    static inline Platform::Event<> OnStartSceneCompleted;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Play();
    void Finish();

    Platform::Tween _rotationTweener;
    Platform::Sequence _sequence;
};

} // namespace Coloring1::Menu::MainMenu
