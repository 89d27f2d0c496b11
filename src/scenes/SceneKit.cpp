/*
 * Shared building blocks for scenes: functions that create a ready-made camera, picture or corner
 * button, and two components for a scene's objects. CoverScreen works on the sprite AddPicture has
 * set and on the camera found through Camera::Main(), so it needs both before it can scale
 * anything.
 */
#include "scenes/SceneKit.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Scenes {

using namespace Platform;

Camera* AddMainCamera(Color background) {
    auto* object = SceneObject::Create("Main Camera");
    // The tag marks this camera as the main one, which CoverScreen looks up through
    // Camera::Main().
    object->SetTag(Camera::MAIN_CAMERA_TAG);
    // Set back along z so that pictures placed at z = 0 lie in front of the camera.
    object->transform().SetLocalPosition({0, 0, -10});
    auto* camera = object->AddComponent<Camera>();
    camera->orthographicSize = MENU_ORTHOGRAPHIC_SIZE;
    camera->backgroundColor = background;
    return camera;
}

SpriteRenderer* AddPicture(const std::string& name, const std::string& art, Vector3 position, int order,
                           SceneObject* parent) {
    // Loaded before any object is created, so missing art leaves no empty object in the scene.
    auto sprite = Resources::Load<Sprite>("art/" + art);
    if (!sprite) {
        return nullptr;
    }
    auto* object = SceneObject::Create(name, parent);
    object->transform().SetLocalPosition(position);
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingOrder(order);
    return renderer;
}

void CoverScreen::Refresh() {
    auto* renderer = GetComponent<SpriteRenderer>();
    auto* camera = Camera::Main();
    if (!renderer || !renderer->sprite() || !camera) {
        return;
    }
    Vector2 size = renderer->sprite()->size();
    float viewHeight = camera->orthographicSize * 2;
    float viewWidth = viewHeight * camera->aspect();
    // The larger ratio covers the view and crops the rest; the smaller would leave bars. A 19.2 x
    // 10.8 sprite in a 14.4 x 10.8 view has ratios 0.75 and 1, so it keeps scale 1 and loses 2.4
    // units on each side.
    float scale = std::max(viewWidth / size.x, viewHeight / size.y);
    // Replaces the object's local scale, so a scale set elsewhere does not last past the next
    // Refresh.
    transform().SetLocalScale({scale, scale, 1});
}

void QuitOnBack::OnBack() {
    Log::Info("Back on " + sceneObject().GetScene()->Name() + ": closing the app");
    Engine::Quit();
}

UI::Button* AddTopLeftButton(SceneObject& canvas, const std::string& name, const std::string& art) {
    auto* object = SceneObject::Create(name, &canvas);
    auto& rect = UI::RectTransform::Of(*object);
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({150, 150});
    rect.SetAnchoredPosition({40, -40});
    auto* image = object->AddComponent<UI::Image>();
    // Unlike AddPicture, nothing is put in front of `art` here: callers pass the whole resource
    // name, such as "art/button_back".
    image->SetSprite(Resources::Load<Sprite>(art));
    image->SetPreserveAspect(true);
    return object->AddComponent<UI::Button>();
}

} // namespace Scenes
