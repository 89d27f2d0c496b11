#include "scenes/PlaceholderScene.h"

#include "scenes/SceneKit.h"

#include "shell/SceneFlow/SceneLoader.h"
#include "shell/SceneFlow/ScreenOrientationSetter.h"

#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/BackKeyHandler.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Scenes {

using namespace Platform;

namespace {

// The screen's name as a title, readable on any background.
void AddTitle(SceneObject& canvas, const std::string& title) {
    // Anchored to the middle of the canvas and raised by 40 units, so the title stays centred at
    // any screen width.
    auto* object = SceneObject::Create("Title", &canvas);
    auto& rect = UI::RectTransform::Of(*object);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta({1400, 140});
    rect.SetAnchoredPosition({0, 40});
    auto* text = object->AddComponent<UI::Text>();
    text->SetText(title);
    text->SetFontSize(96);
    text->SetAlignment(UI::TextAnchor::MiddleCenter);
    text->SetColor(Color::FromBytes(60, 64, 96));
    text->SetOutline({true, Color::White(), {5, 5}});
    // The title's box is 1400 units wide, so it must not catch touches meant for what lies under
    // it.
    text->SetRaycastTarget(false);
}

// A large home button in the top left corner that goes back to the main menu.
void AddHomeButton(SceneObject& canvas) {
    auto sprite = Resources::Load<Sprite>("art/button_home");
    auto* object = SceneObject::Create("Home Button", &canvas);
    auto& rect = UI::RectTransform::Of(*object);
    // Anchor and pivot are both the top left corner, so the offset is a plain margin: the button
    // covers 40 to 200 units from the left edge and from the top.
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({160, 160});
    rect.SetAnchoredPosition({40, -40});
    auto* image = object->AddComponent<UI::Image>();
    image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    auto* button = object->AddComponent<UI::Button>();
    button->onClick.AddListener([] { Coloring1::Common::SceneLoader::LoadSceneByName("MainMenu"); });
}

} // namespace

void BuildPlaceholder(Scene& scene, const std::string& background, const std::string& title) {
    AddMainCamera(Color::FromBytes(205, 235, 252));
    // AddPicture returns nullptr when the art is missing; the scene then goes on without a
    // backdrop, and the camera's color fills the view.
    if (auto* picture = AddPicture("Background", background, {0, 0, 0}, 0)) {
        picture->sceneObject().AddComponent<CoverScreen>();
    }
    // Sorting order 10 against the backdrop's 0 keeps the logo in front, as both lie at the same
    // depth.
    if (auto* logo = AddPicture("Logo", "logo", {0, 3.4f, 0}, 10)) {
        logo->transform().SetLocalScale({0.45f, 0.45f, 1});
    }
    auto* canvasObject = SceneObject::Create("Canvas");
    // A match of 1 scales the canvas by screen height alone, so sizes keep their share of the
    // height and a wider screen only adds room at the sides.
    canvasObject->AddComponent<UI::CanvasScaler>()->matchWidthOrHeight = 1;
    canvasObject->AddComponent<UI::Canvas>()->FitToScreen();
    AddTitle(*canvasObject, title);

    auto* flow = SceneObject::Create(scene.Name() + " Flow");
    flow->AddComponent<Coloring1::Common::ScreenOrientationSetter>();
    if (scene.Name() == "MainMenu") {
        flow->AddComponent<QuitOnBack>();
    } else {
        AddHomeButton(*canvasObject);
        // The back key does what the home button does.
        flow->AddComponent<BackKeyHandler>()->onBack = [] {
            Coloring1::Common::SceneLoader::LoadSceneByName("MainMenu");
        };
    }
}

} // namespace Scenes
