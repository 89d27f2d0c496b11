/*
 * Assembles what the coloring scenes share: camera, background, paint canvas with its input, side
 * buttons, painting zone and services. BuildColoringFrame creates the objects in dependency order,
 * wires them through their public fields and returns them in a ColoringFrame. The calling scene
 * can then add its own parts to that frame. FinishColoringFrame must come last, because it hands
 * the button list to the zone and lays the touch blocker over the interface.
 */
#include "scenes/ColoringFrame.h"

#include "scenes/ColoringRewards.h"
#include "scenes/SceneKit.h"
#include "scenes/StarParticles.h"
#include "shell/SceneFlow/AppData.h"

#include "audio/AudioPooling.h"
#include "coloring/CanvasPlacement.h"
#include "coloring/CanvasSignalBridge.h"
#include "coloring/CanvasSwitcher.h"
#include "coloring/ColoingImageTouchSwitcher.h"
#include "coloring/ColoringCanvasInput.h"
#include "coloring/FinishPageButton.h"
#include "coloring/PageOpener.h"
#include "coloring/PaintingZone.h"
#include "parental/SkillSaver.h"
#include "rateus/FirstGameMarker.h"
#include "shell/SceneFlow/SceneLoader.h"
#include "shell/SceneFlow/ScreenOrientationSetter.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/input/BackKeyHandler.h"
#include "platform/paint/CanvasController.h"
#include "platform/paint/LineConfig.h"
#include "platform/paint/PageConfig.h"
#include "platform/paint/SavedPictures.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <filesystem>

namespace Scenes {

using namespace Platform;
using namespace Coloring1::Paintingzone;

namespace {

// Shared by the page and the interface canvas; the big stars are placed relative to it.
constexpr int CANVAS_SORTING_ORDER = 10;
// Distance of a button's centre from the left edge. A 140-unit button therefore covers 40 to 180,
// and the 170-unit Done button covers 25 to 195.
constexpr float SIDE_BUTTON_X = 110;
constexpr float SIDE_BUTTON_SIZE = 140;
constexpr float DONE_BUTTON_SIZE = 170;

ParticleSystem* AddBigStars() {
    auto* stars = AddStarParticles(*SceneObject::Create("Big Stars"), "Big Stars",
                                   {.duration = 1,
                                    .lifetime = {1.0f, 1.6f},
                                    .speed = {6, 13},
                                    .size = {0.6f, 1.4f},
                                    .color = MinMaxColor(Color{1, 0.85f, 0.2f, 1}, Color{1, 0.45f, 0.6f, 1}),
                                    .gravity = 1.2f,
                                    .maxParticles = 200,
                                    .radius = 0.3f,
                                    .bursts = {{0, 60, 1, 0.01f}, {0.25f, 40, 1, 0.01f}},
                                    .spin = 200,
                                    .endSize = 0.4f,
                                    .fadeFrom = 0.7f});
    // 10 + 20 = 30, which puts the stars in front of both the page and the buttons.
    stars->SetSortingOrder(CANVAS_SORTING_ORDER + 20);
    return stars;
}

// Anchors the button to the left edge; anchorY picks the bottom (0), middle (0.5) or top (1) of
// the screen, and y is the offset from there.
SceneObject* AddButton(SceneObject& parent, const std::string& name, const std::string& art, float anchorY, float y,
                       float size) {
    auto* object = UiObject(parent, name, 0, anchorY, SIDE_BUTTON_X, y, size, size);
    AddUiImage(*object, art);
    // The rect is square, so art of another shape is fitted inside it instead of being stretched.
    object->GetComponent<UI::Image>()->SetPreserveAspect(true);
    auto* button = object->AddComponent<UI::Button>();
    button->transition = UI::Selectable::Transition::Scale;
    return object;
}

} // namespace

SceneObject* UiObject(SceneObject& parent, const std::string& name, float anchorX, float anchorY, float x, float y,
                      float width, float height) {
    auto* object = SceneObject::Create(name, &parent);
    auto& rect = UI::RectTransform::Of(*object);
    // Both anchors sit on one point, so the size delta is the object's full size, and the position
    // is that of its centre, given the middle pivot.
    rect.SetAnchors({anchorX, anchorY}, {anchorX, anchorY});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({x, y});
    return object;
}

void AddUiImage(SceneObject& object, const std::string& art, bool raycastTarget) {
    auto* image = object.AddComponent<UI::Image>();
    // An empty name leaves the image without a sprite, so no resource is looked up.
    if (!art.empty()) {
        image->SetSprite(Resources::Load<Sprite>("art/" + art));
    }
    image->SetRaycastTarget(raycastTarget);
}

ColoringFrame BuildColoringFrame(const ColoringFrameOptions& options) {
    ColoringFrame frame;
    AddMainCamera(Color::FromBytes(218, 238, 252));
    // AddPicture may return null; the scene is then built without a background.
    if (auto* background = AddPicture("Background", options.background, {0, 0, 0}, 0)) {
        background->sceneObject().AddComponent<CoverScreen>();
    }

    // The page.
    frame.canvasObject = SceneObject::Create("Canvas");
    auto* placement = frame.canvasObject->AddComponent<CanvasPlacement>();
    placement->_paintingType = options.paintingType;
    frame.controller = frame.canvasObject->AddComponent<Paint::CanvasController>();
    frame.controller->_sortingOrder = CANVAS_SORTING_ORDER;
    frame.lineConfig = frame.canvasObject->AddComponent<Paint::LineConfig>();
    frame.lineConfig->paintingType = options.paintingType;
    // A scene can supply its own input component through addInput. Whichever one is used gets the
    // same painting type, controller and line settings below, so addInput need not set them.
    frame.input = options.addInput ? options.addInput(*frame.canvasObject)
                                   : frame.canvasObject->AddComponent<ColoringCanvasInput>();
    frame.input->_paintingType = options.paintingType;
    frame.input->_canvasController = frame.controller;
    frame.input->_lineConfig = frame.lineConfig;
    auto* bigStars = AddBigStars();
    placement->_centreFollower = &bigStars->transform();

    // The interface.
    frame.ui = SceneObject::Create("Interface");
    frame.ui->AddComponent<UI::CanvasScaler>()->matchWidthOrHeight = 1;
    frame.uiCanvas = frame.ui->AddComponent<UI::Canvas>();
    frame.uiCanvas->FitToScreen();
    frame.uiCanvas->SetSortingOrder(CANVAS_SORTING_ORDER);

    auto* home = AddButton(*frame.ui, "Home Button", "button_home", 1, -110, SIDE_BUTTON_SIZE);
    home->GetComponent<UI::Button>()->onClick.AddListener(
        [] { Coloring1::Common::SceneLoader::LoadSceneByName("SubMenu"); });
    // Clear and Undo are both measured from the middle of the left edge. Clear covers 60 to 200
    // and Undo -110 to 30, which leaves a gap of 30 units.
    auto* clear = AddButton(*frame.ui, "Clear Button", "button_clear", 0.5f, 130, SIDE_BUTTON_SIZE);
    // The button handlers outlive this call, so they capture a weak reference to the canvas and a
    // copy of the flag rather than the options reference. A click after the canvas is gone does
    // nothing.
    Ref<Paint::CanvasController> controller = frame.controller;
    bool undoable = options.undoableClear;
    clear->GetComponent<UI::Button>()->onClick.AddListener([controller, undoable] {
        if (auto* canvas = controller.Get()) {
            canvas->Clear(undoable);
        }
    });
    auto* undo = AddButton(*frame.ui, "Undo Button", "button_undo", 0.5f, -40, SIDE_BUTTON_SIZE);
    undo->GetComponent<UI::Button>()->onClick.AddListener([controller] {
        if (auto* canvas = controller.Get()) {
            canvas->Undo();
        }
    });
    auto* done = AddButton(*frame.ui, "Done Button", "button_done", 0, 130, DONE_BUTTON_SIZE);
    auto* finish = done->AddComponent<FinishPageButton>();
    // The Done button needs the input created above, which is why the page is built before the
    // interface.
    finish->_canvasInput = frame.input;
    frame.buttons = {home, clear, undo, done};

    // The painting zone and the scene's services.
    frame.zoneObject = SceneObject::Create("Painting Zone");
    frame.zoneObject->AddComponent<Coloring1::Common::ScreenOrientationSetter>();
    frame.pooling = frame.zoneObject->AddComponent<Coloring1::Common::Audio::AudioPooling>();
    auto* skills = frame.zoneObject->AddComponent<Coloring1::Parental::Skills::SkillSaver>();
    // The opener and the signal bridge below both work on the controller made with the page, so
    // they can only be wired once it exists.
    auto* opener = frame.zoneObject->AddComponent<PageOpener>();
    opener->_canvasController = frame.controller;
    auto* bridge = frame.zoneObject->AddComponent<CanvasSignalBridge>();
    bridge->_canvasController = frame.controller;
    frame.zoneObject->AddComponent<CanvasSwitcher>()->_canvas = frame.uiCanvas;
    // Back (Escape on the desktop) leaves the page for the pictures; the canvas saves on the way out.
    frame.zoneObject->AddComponent<BackKeyHandler>()->onBack = [] {
        Coloring1::Common::SceneLoader::LoadSceneByName("SubMenu");
    };
    frame.zone = frame.zoneObject->AddComponent<PaintingZone>();
    frame.zoneObject->AddComponent<Coloring1::RateUs::FirstGameMarker>();
    frame.zone->_bigStars = bigStars;
    frame.zone->_skillSaver = skills;

    // Receives nothing but the frame, so it comes after the canvas, interface, pooling and zone
    // fields have been filled.
    AddColoringRewards(frame);

    // A page colored before may be finished again at once.
    if (auto page = Coloring1::Common::AppData::SelectedPageConfig) {
        std::error_code error;
        auto saved = Paint::SavedPictures::GetPath(*page, Paint::SavedTextureType::Outline);
        // Done starts active when an outline picture has a path and is either still waiting to be
        // saved or already on disk. An empty path gives false, and the error_code overload makes a
        // failed file check count as false instead of throwing. With no page selected, the flag
        // keeps its default.
        finish->_activeAtStart =
            !saved.empty() && (Paint::SavedPictures::Unsaved(saved) || std::filesystem::exists(saved, error));
    }
    return frame;
}

void FinishColoringFrame(ColoringFrame& frame) {
    // Passed on here and not while building, so buttons that a scene adds to the frame between the
    // two calls are included.
    frame.zone->_buttons = frame.buttons;
    // The blocker lies over everything and catches touches only once a page has ended.
    auto* blocker = SceneObject::Create("Touch Blocker", frame.ui);
    auto& rect = UI::RectTransform::Of(*blocker);
    rect.StretchOverParent();
    auto* image = blocker->AddComponent<UI::Image>();
    // Alpha 0 keeps the image invisible: it is there for catching touches, not for its look.
    image->SetColor(Color{1, 1, 1, 0});
    // Off at first, or the blocker would swallow the touches meant for the buttons from the start.
    image->SetRaycastTarget(false);
    blocker->AddComponent<ColoingImageTouchSwitcher>();
}

} // namespace Scenes
