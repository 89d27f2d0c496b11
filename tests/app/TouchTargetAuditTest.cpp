// Every target a finger can touch is at least 96 x 96 screen pixels, on every screen and over every gate,
// pop-up and dialog, at the common 16:9 and the squarer 4:3 shape.

#include "app/BuildList.h"
#include "app/RunSandbox.h"
#include "server/UrlGetterFactory.h"
#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"
#include "shell/SceneFlow/AppData.h"
#include "shell/SceneFlow/CategoryData.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/device/RateDialog.h"
#include "platform/device/UrlOpener.h"
#include "platform/device/localization/Localization.h"
#include "platform/paint/CanvasController.h"
#include "platform/paint/PageConfig.h"
#include "platform/testing/Robot.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace Platform;

namespace {

constexpr float SMALLEST = 96; // screen pixels a small finger hits reliably

// Tells whether an enabled component of the object itself reacts to touch; children are judged on
// their own visit. A Selectable is decided by IsInteractable alone: when it is not interactable
// the loop moves on, so the handler interfaces it may also implement don't count, though another
// component on the same object still can.
bool TakesTouch(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (!component->enabled()) {
            continue;
        }
        if (auto* selectable = dynamic_cast<UI::Selectable*>(component.get())) {
            if (selectable->IsInteractable()) {
                return true;
            }
            continue;
        }
        if (dynamic_cast<UI::IPointerClickHandler*>(component.get()) ||
            dynamic_cast<UI::IPointerDownHandler*>(component.get()) ||
            dynamic_cast<UI::IBeginDragHandler*>(component.get()) || dynamic_cast<UI::IDragHandler*>(component.get())) {
            return true;
        }
    }
    return false;
}

// A touch reaches an object through a graphic that is a raycast target, its own or a child's.
bool CanBeHit(const SceneObject& object) {
    std::vector<UI::Graphic*> graphics;
    // The whole subtree is searched because a button often has its picture on a child. A disabled
    // graphic, or one that is no raycast target, doesn't make the object hittable.
    object.GetComponentsInChildren<UI::Graphic>(graphics);
    for (auto* graphic : graphics) {
        if (graphic->enabled() && graphic->raycastTarget()) {
            return true;
        }
    }
    return false;
}

// Walks the tree from parent to child and appends a line to small for each target that is too
// small. An inactive node ends the walk for its whole subtree.
void Audit(SceneObject& node, std::vector<std::string>& small) {
    if (!node.ActiveInHierarchy()) {
        return;
    }
    auto* rect = node.GetComponent<UI::RectTransform>();
    // Without a RectTransform there is no canvas either, so the node is not measured, but its
    // children are still visited below.
    auto* canvas = rect ? node.GetComponentInParent<UI::Canvas>() : nullptr;
    if (canvas && canvas->IsDrawn() && TakesTouch(node) && CanBeHit(node)) {
        // Edge lengths, so that a turned panel's buttons measure as they are.
        auto corners = rect->WorldCorners();
        // Corners 0, 1 and 3 are bottom left, top left and bottom right; the two edges that meet
        // at corner 0 give width and height.
        Vector2 bottomLeft = canvas->WorldToScreen(corners[0]);
        Vector2 topLeft = canvas->WorldToScreen(corners[1]);
        Vector2 bottomRight = canvas->WorldToScreen(corners[3]);
        // Distances between corners don't change with rotation: a 100 x 100 button turned by 45
        // degrees still measures 100, where its upright bounding box would be about 141 wide.
        float width = Vector2::Distance(bottomLeft, bottomRight);
        float height = Vector2::Distance(bottomLeft, topLeft);
        // Half a pixel of tolerance agrees with the rounding in the message: 95.5 passes as 96,
        // while 95.4 fails and is reported as 95.
        if (width + 0.5f < SMALLEST || height + 0.5f < SMALLEST) {
            small.push_back(node.Path() + " is " + std::to_string(static_cast<int>(std::lround(width))) + " x " +
                            std::to_string(static_cast<int>(std::lround(height))));
        }
    }
    for (auto* child : node.Children()) {
        Audit(*child, small);
    }
}

std::vector<std::string> SmallTargets() {
    std::vector<std::string> small;
    // The persistent objects are included, so what lives outside the loaded scenes is measured as
    // well.
    for (auto* scene : SceneManager::LoadedScenesAndPersistent()) {
        for (auto* root : scene->RootObjects()) {
            Audit(*root, small);
        }
    }
    return small;
}

void OpenScene(Testing::Robot& robot, const char* scene, const char* page = nullptr) {
    // The page is selected before the scene loads, so that the scene finds it. Without a page the
    // selection stays as it is, which is empty here because the test resets it after each
    // situation.
    if (page) {
        Coloring1::Common::AppData::SelectedPageConfig = Paint::PageConfig::Load(page);
    }
    SceneManager::LoadScene(scene);
    robot.StepSeconds(1.5); // entrances over
    // A page's pictures decode on a worker, and the buttons that belong to the page come with it.
    for (int frame = 0; frame < 20000; ++frame) {
        auto* canvas = FindObjectOfType<Paint::CanvasController>();
        if (!canvas || !canvas->IsOpening()) {
            break;
        }
        robot.StepFrames(1);
    }
}

// Raises the gate by its signal and not by a tap, so it needs no particular button on the screen.
// The empty callback is enough because the gate is only measured, never passed.
void OpenGate(Testing::Robot& robot) {
    ::Messaging::Signals::Get<Coloring1::Menu::ParentalGate::SignalEvents::ActivateParentalGateSignal>().Dispatch(
        [] {});
    robot.StepSeconds(1.0); // the gate has slid in
}

// One state of the app to be measured: the name appears in the trace of each failure, and open
// brings a freshly registered app into that state.
struct Situation {
    const char* name;
    std::function<void(Testing::Robot&)> open;
};

const std::vector<Situation>& Situations() {
    static const std::vector<Situation> situations = {
        {"main menu", [](Testing::Robot& r) { OpenScene(r, "MainMenu"); }},
        {"main menu, number gate", [](Testing::Robot& r) { OpenScene(r, "MainMenu"), OpenGate(r); }},
        {"main menu, year gate",
         [](Testing::Robot& r) {
             OpenScene(r, "MainMenu");
             // A failed ASSERT returns from this lambda only. The failure is recorded, and the
             // audit still measures whatever is on the screen.
             ASSERT_TRUE(r.TapUi("Parents Button"));
             ASSERT_TRUE(r.TapUi("Year Instead"));
             r.StepSeconds(1.0);
         }},
        {"main menu, rate dialog",
         [](Testing::Robot& r) {
             OpenScene(r, "MainMenu");
             // The result is ignored because the dialog is left open to be measured.
             RateDialog::Show({}, [](RateDialogResult) {});
             r.StepSeconds(0.5);
         }},
        {"sub-menu", [](Testing::Robot& r) { OpenScene(r, "SubMenu"); }},
        {"free coloring", [](Testing::Robot& r) { OpenScene(r, "FreeColoring", "animals/animals-bunny"); }},
        {"color by number",
         [](Testing::Robot& r) { OpenScene(r, "NumberColoring", "paint-by-number/number-balloons"); }},
        {"water coloring", [](Testing::Robot& r) { OpenScene(r, "WaterColoring", "water-coloring/water-dinosaur"); }},
        {"glow tracing", [](Testing::Robot& r) { OpenScene(r, "GlowColoring", "alphabet/alphabet-a"); }},
        {"parental zone", [](Testing::Robot& r) { OpenScene(r, "ParentalZone version 2"); }},
        {"parental zone, skills",
         [](Testing::Robot& r) {
             OpenScene(r, "ParentalZone version 2");
             ASSERT_TRUE(r.TapUi("Skills Tab"));
             r.StepSeconds(0.5);
         }},
        {"parental zone, links",
         [](Testing::Robot& r) {
             OpenScene(r, "ParentalZone version 2");
             // This tab is optional: if it can't be tapped, the zone is measured as it stands and
             // nothing fails.
             if (r.TapUi("Links Tab")) {
                 r.StepSeconds(0.5);
             }
         }},
        {"parental zone, language pop-up",
         [](Testing::Robot& r) {
             OpenScene(r, "ParentalZone version 2");
             ASSERT_TRUE(r.TapUi("Language Tab"));
             ASSERT_TRUE(r.TapUi("Language Panel/Change Language"));
             r.StepSeconds(0.5);
         }},
        {"parental zone, mail form",
         [](Testing::Robot& r) {
             OpenScene(r, "ParentalZone version 2");
             // The order matters: the form's button sits in the panel that this tab brings up.
             ASSERT_TRUE(r.TapUi("Subscribe Tab"));
             ASSERT_TRUE(r.TapUi("Subscribe Panel/Open Form"));
             r.StepSeconds(0.5);
         }},
        {"parental zone, more apps",
         [](Testing::Robot& r) {
             OpenScene(r, "ParentalZone version 2");
             if (r.TapUi("More Apps Tab")) {
                 r.StepSeconds(0.5);
             }
         }},
    };
    return situations;
}

} // namespace

// The parameter is the screen's width and height in pixels.
class TouchTargets : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(TouchTargets, EveryTargetOfEveryScreenAndPopUpIsBigEnoughForASmallFinger) {
    auto [width, height] = GetParam();
    for (const auto& situation : Situations()) {
        SCOPED_TRACE(situation.name);
        {
            Testing::Robot robot(width, height);
            Localization::SetCurrentLanguage("en");
            // The category is static and would carry over from one situation to the next, so it is
            // set each time.
            Coloring1::Menu::CategoryData::categoryType = Coloring1::Menu::CategoryType::Animals;
            AudioMixer::Init(AudioMode::Silent);
            App::KeepNetworkLocal(); // the mail form shows only with a server to send to
            App::RegisterScenes();
            situation.open(robot);
            // ADD_FAILURE doesn't stop the test, so one run lists the small targets of all
            // situations.
            for (const auto& target : SmallTargets()) {
                ADD_FAILURE() << target;
            }
        }
        // These outlive the robot and the scenes. Clearing them lets the next situation start
        // without a selected page or leftover handlers.
        Coloring1::Common::AppData::SelectedPageConfig.reset();
        Corvelle::Server::UrlGetterFactory::SetInstance(nullptr);
        UrlOpener::SetHandlerForTest(nullptr);
        Engine::Reset();
    }
}

// The common 16:9 screen and the squarer 4:3 of tablets.
INSTANTIATE_TEST_SUITE_P(Shapes, TouchTargets, testing::Values(std::pair{1920, 1080}, std::pair{1440, 1080}));
