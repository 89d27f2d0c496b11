#pragma once
// PaintingZone: the frame of every coloring scene. It moves the side buttons clear of the page on very wide
// screens and runs the ending of a finished page: the skills count once, the touch blocker goes on, the big
// stars burst after 0.5 s, "SubMenu" loads 2 s after the end, and the rate prompt may open next time.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"

#include <vector>

namespace Platform {
class ParticleSystem;
class SceneObject;
} // namespace Platform

namespace Coloring1::Parental::Skills {
class SkillSaver;
}

namespace Coloring1::Paintingzone {

class PaintingZone : public Platform::Component {
public:
    static constexpr float WIDE_SCREEN_RATIO = 1.9f;
    static constexpr float WIDE_SCREEN_SHIFT = 80;
    static constexpr float BIG_STARS_DELAY = 0.5f;
    static constexpr float SUB_MENU_DELAY = 1.5f;

    // Scene-set.
    Platform::ParticleSystem* _bigStars = nullptr;
    std::vector<Platform::SceneObject*> _buttons;
    Parental::Skills::SkillSaver* _skillSaver = nullptr;

    // A page ended by itself, before the celebration (the touch blocker listens).
    static inline Platform::Event<> OnSceneClose;

    void OnCloseScene();
    // Shifts the side buttons by WIDE_SCREEN_SHIFT when the screen is wider than WIDE_SCREEN_RATIO.
    void CheckLeftPart();
    bool IsEnding() const { return _ending; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Routine PlayBigStar();
    void OnSizeChanged(int width, int height);

    std::vector<Platform::Vector3> _buttonHome; // the buttons' places before any shift
    bool _ending = false;
};

} // namespace Coloring1::Paintingzone

namespace Coloring1::PaintingZone {
using PaintingZone = Paintingzone::PaintingZone;
}
