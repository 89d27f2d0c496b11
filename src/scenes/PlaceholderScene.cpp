#include "scenes/PlaceholderScene.h"

#include "scenes/SceneKit.h"

#include "shell/SceneFlow/ScreenOrientationSetter.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

namespace Scenes {

using namespace Platform;

void BuildPlaceholder(Scene& scene, const std::string& background) {
    AddMainCamera(Color::FromBytes(205, 235, 252));
    if (auto* picture = AddPicture("Background", background, {0, 0, 0}, 0)) {
        picture->sceneObject().AddComponent<CoverScreen>();
    }
    if (auto* logo = AddPicture("Title", "logo", {0, 3.4f, 0}, 10)) {
        logo->transform().SetLocalScale({0.45f, 0.45f, 1});
    }
    auto* flow = SceneObject::Create(scene.Name() + " Flow");
    flow->AddComponent<Coloring1::Common::ScreenOrientationSetter>();
    if (scene.Name() == "MainMenu") {
        flow->AddComponent<QuitOnBack>();
    }
}

} // namespace Scenes
