/*
 * Builds a screen with one tinted star over a pale background; a small component starts the star's
 * endless turn.
 */
#include "scenes/TransitionScene.h"

#include "scenes/SceneKit.h"

#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TransformTweens.h"

namespace Scenes {

using namespace Platform;

namespace {

class Spin : public Component {
protected:
    void Start() override {
        // Linear easing and incremental loops join the 1.2-second turns, so the star doesn't slow
        // down or jump back between them.
        TransformTweens::LocalRotate(transform(), {0, 0, -360}, 1.2f, RotateMode::Beyond360)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Incremental);
    }
};

} // namespace

void BuildTransition(Scene&) {
    AddMainCamera(Color::FromBytes(235, 246, 255));
    // Without a picture the screen is just the background.
    if (auto* star = AddPicture("Star", "particle_star", {0, 0, 0}, 10)) {
        star->SetColor(Color::FromBytes(255, 196, 61)); // the star art is white, for tinting
        star->sceneObject().AddComponent<Spin>();
    }
}

} // namespace Scenes
