/*
 * Checks the coloring page from its ending down to the layout numbers and palette lookups. The
 * first test plays the whole ending: the page is chosen through the static AppData, a signal ends
 * it, and a Robot steps time while touches are blocked, stars burst and the next scene loads. The
 * layout tests compare results for given screen sizes with tables of expected values. The others
 * build one component and check its answers or its reaction to a signal.
 */
#include "coloring/PaintingZone.h"
#include "coloring/CanvasPlacement.h"
#include "coloring/CanvasSwitcher.h"
#include "coloring/ColoingImageTouchSwitcher.h"
#include "coloring/ColorContainer.h"
#include "coloring/ColoringCanvasInput.h"
#include "coloring/Tools/ToolsPlacement.h"
#include "parental/SkillPrefs.h"
#include "parental/SkillSaver.h"
#include "rateus/RateUsPrefs.h"
#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"

#include "shell/SceneFlow/AppData.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/paint/PageConfig.h"
#include "platform/render/Screen.h"
#include "platform/testing/Robot.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform;
using namespace Coloring1::Paintingzone;
using Coloring1::Parental::Skills::SkillPrefs;
using Coloring1::Parental::Skills::StatisticSkillType;
using Platform::Paint::PaintingType;

namespace {

// The first test registers its builders by position in this list, so the order matters. Scenes are
// loaded and named by the bare file name, as in "Free" for the first entry.
const std::vector<std::string> BUILD_LIST = {"Scenes/Coloring/Free.scene", "Scenes/SubMenu.scene",
                                             "Scenes/Transition.scene"};

// Points into the loaded scene. The builder fills it anew at each load, so the test reads it only
// while "Free" is active.
struct Zone {
    PaintingZone* zone = nullptr;
    ParticleSystem* stars = nullptr;
    UI::Image* blocker = nullptr;
};

// A coloring scene of its own: the zone with a skill saver, big stars and the touch blocker.
Zone BuildZone(Scene&) {
    Zone built;
    auto* object = SceneObject::Create("Painting Zone");
    auto* saver = object->AddComponent<Coloring1::Parental::Skills::SkillSaver>();
    built.stars = SceneObject::Create("Big Stars")->AddComponent<ParticleSystem>();
    // Stars that played on their own would already be running when the test checks that they wait
    // for the ending.
    built.stars->main.playOnAwake = false;
    built.zone = object->AddComponent<PaintingZone>();
    built.zone->_skillSaver = saver;
    built.zone->_bigStars = built.stars;
    auto* canvas = SceneObject::Create("Interface");
    canvas->AddComponent<UI::Canvas>()->FitToScreen();
    auto* blocker = SceneObject::Create("Blocker", canvas);
    built.blocker = blocker->AddComponent<UI::Image>();
    // Starts by letting touches through. The switcher on the same object turns this on at the
    // page's end, which is what the test looks for.
    built.blocker->SetRaycastTarget(false);
    blocker->AddComponent<ColoingImageTouchSwitcher>();
    return built;
}

} // namespace

TEST(PaintingZone, AFinishedPageCountsOnceCelebratesAndGoesBackToThePictures) {
    Testing::Robot robot(640, 360);
    std::string error;
    // Both visits finish this same page, with one uniqueId, so its two skills may count only once.
    Coloring1::Common::AppData::SelectedPageConfig = Paint::PageConfig::FromJson(
        R"({"kind": "water", "uniqueId": "zone-page", "name": "Zone", "skills": ["Alphabet", "Writing"]})", ".", error);
    ASSERT_TRUE(Coloring1::Common::AppData::SelectedPageConfig) << error;
    Zone zone;
    SceneManager::SetBuildList(BUILD_LIST);
    // The builder keeps a reference to the local zone and writes to it on each load, so the
    // variable has to live as long as scenes are loaded.
    SceneManager::RegisterScene(BUILD_LIST[0], [&zone](Scene& scene) { zone = BuildZone(scene); });
    SceneManager::RegisterScene(BUILD_LIST[1], [](Scene&) {});
    SceneManager::RegisterScene(BUILD_LIST[2], [](Scene&) {});

    // Both visits must run the same ending. Only the skill counts after the loop tell them apart,
    // by showing that the second finish added nothing.
    for (int visit = 0; visit < 2; ++visit) {
        SceneManager::LoadScene("Free");
        robot.StepFrames(2);
        ASSERT_EQ(SceneManager::GetActiveScene()->Name(), "Free");
        EXPECT_FALSE(zone.blocker->raycastTarget());
        ::Messaging::Signals::Get<Coloring1::PaintingZone::SignalEvents::GameAutomaticEndingSignal>().Dispatch();
        EXPECT_TRUE(zone.blocker->raycastTarget()) << "nothing can be touched during the ending";
        EXPECT_TRUE(Coloring1::RateUs::RateUsPrefs::CanShowOnStart());
        // The steps add up to 0.45, 0.55, 1.9 and 2.1 seconds after the signal. They close in on
        // the burst at 0.5 and the scene change at 2.0 from both sides, so a change to either
        // delay needs new steps here.
        robot.StepSeconds(0.45);
        EXPECT_FALSE(zone.stars->isPlaying());
        robot.StepSeconds(0.1);
        EXPECT_TRUE(zone.stars->isPlaying()) << "the big stars burst half a second in";
        robot.StepSeconds(1.35);
        EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Free");
        robot.StepSeconds(0.2);
        EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "SubMenu") << "two seconds after the end";
    }
    EXPECT_EQ(SkillPrefs::GetSkill(StatisticSkillType::Alphabet), 1) << "finished twice, counted once";
    EXPECT_EQ(SkillPrefs::GetSkill(StatisticSkillType::Writing), 1);
    // Drawing is not among the page's skills, so finishing it must leave this at zero.
    EXPECT_EQ(SkillPrefs::GetSkill(StatisticSkillType::Drawing), 0);
}

TEST(PaintingZone, SideButtonsMoveRightOnlyOnScreensWiderThanOnePointNine) {
    struct Case {
        int width, height;
        float shift;
    };
    // 2052 / 1080 is exactly 1.9 and must not shift, while 2053 / 1080 is about 1.901 and must.
    // The limit itself therefore counts as not wide.
    for (Case c : {Case{2340, 1080, 80}, Case{1920, 1080, 0}, Case{2052, 1080, 0}, Case{2053, 1080, 80}}) {
        {
            Testing::Robot robot(c.width, c.height);
            auto* button = SceneObject::Create("Button");
            button->transform().SetLocalPosition({100, 200, 5});
            auto* object = SceneObject::Create("Zone");
            object->SetActive(false);
            auto* zone = object->AddComponent<PaintingZone>();
            zone->_buttons = {button};
            object->SetActive(true);
            robot.StepFrames(1);
            // The depth goes from 5 to 0 even where the shift is 0, so the buttons are placed anew
            // on narrow screens too.
            EXPECT_EQ(button->transform().LocalPosition(), (Vector3{100 + c.shift, 200, 0})) << c.width;
            // A window that changes size moves them from where the scene put them, never twice.
            Screen::sizeChanged.Invoke(c.width, c.height);
            // On a wide screen x has to stay 180. Adding the shift to the current position instead
            // of the remembered one would give 260.
            EXPECT_EQ(button->transform().LocalPosition(), (Vector3{100 + c.shift, 200, 0})) << c.width;
        }
        // The inner block has ended the robot by now, and the next case starts on a fresh engine
        // with its own screen size.
        Engine::Reset();
    }
}

TEST(ColoringCanvasInput, TheDrawingBandOfEachPaintingType) {
    struct Case {
        PaintingType type;
        float width, height, left, right;
    };
    // Apart from glow, which spans the whole width, each band is as wide as the screen is high. A
    // centered one starts at (1920 - 1080) / 2 = 420. The free page's band lies further left by
    // 0.057 of the width: 420 - 109.44 = 310.56, and at 2340 it is 630 - 133.38 = 496.62.
    const Case cases[] = {
        {PaintingType::DefaultPaint, 1920, 1080, 310.56f, 1390.56f},
        {PaintingType::None, 1920, 1080, 420, 1500},
        {PaintingType::WaterPainting, 1920, 1080, 420, 1500},
        {PaintingType::NumberPainting, 1920, 1080, 420, 1500},
        {PaintingType::GlowPainting, 1920, 1080, 0, 1920},
        {PaintingType::DefaultPaint, 2340, 1080, 496.62f, 1576.62f},
    };
    for (const Case& c : cases) {
        DrawingBand band = ColoringCanvasInput::BandOf(c.type, c.width, c.height);
        EXPECT_NEAR(band.left, c.left, 0.01f) << static_cast<int>(c.type);
        EXPECT_NEAR(band.right, c.right, 0.01f) << static_cast<int>(c.type);
        // Tests the computed edges, not the table's rounded ones, because only the exact value
        // shows that an edge is excluded. This holds for glow as well, where x = 0 is outside.
        EXPECT_FALSE(band.Contains(band.left)) << "edges are outside";
        EXPECT_FALSE(band.Contains(band.right));
        EXPECT_TRUE(band.Contains(band.left + 1));
    }
}

TEST(CanvasPlacement, TheFreeColoringPageLeavesRoomForTheToolsAndShrinksOnNarrowScreens) {
    struct Case {
        float width, height;
        Rect page;
    };
    // At 1440 x 1080 the page runs from 195 + 40 = 235 to 1440 - 300 - 40 = 1100, so its side is
    // 865, and it is centered in height at (1080 - 865) / 2 = 107.5. At 1024 x 768 the same
    // numbers are scaled by 768 / 1080, which makes 235 into 167.11.
    const Case cases[] = {
        {1920, 1080, {310.56f, 0, 1080, 1080}},
        {2340, 1080, {496.62f, 0, 1080, 1080}},
        // Below an aspect of 1.4: inside the screenshot's area (left + 0.1 h, 0.05 h, 0.85 h x 0.9 h), 40
        // units clear of the buttons (to 195) and the strips (from 300 before the right edge).
        {1440, 1080, {235, 107.5f, 865, 865}},
        {1024, 768, {167.11f, 76.44f, 615.11f, 615.11f}}, // the same shape at fewer pixels
    };
    for (const Case& c : cases) {
        Rect page = CanvasPlacement::PageRect(PaintingType::DefaultPaint, c.width, c.height);
        EXPECT_NEAR(page.x, c.page.x, 0.01f) << c.width;
        EXPECT_NEAR(page.y, c.page.y, 0.01f) << c.width;
        EXPECT_NEAR(page.width, c.page.width, 0.01f) << c.width;
        EXPECT_NEAR(page.height, c.page.height, 0.01f) << c.width;
    }
}

TEST(ToolsPlacement, TheToolsKeepTheirDistanceFromThePageOnWideScreens) {
    using Coloring1::Coloring::Tools::ToolsPlacement;
    struct Case {
        float width, height, scale;
        float shift; // canvas units
    };
    // With the tools 300 from the right edge, the gap at 2340 is 2340 - 300 - 1576.62 = 463.38,
    // and at 1920 it is 1920 - 300 - 1390.56 = 229.44. The difference, 233.94, is the move to the
    // left. A screen of size zero must give 0 and not a broken number.
    const Case cases[] = {
        {1920, 1080, 1, 0}, {2340, 1080, 1, -233.94f}, // the gap of 463 at 2340 back to the 229 of 16:9
        {3840, 2160, 2, 0},                            // 16:9 at twice the pixels
        {1440, 1080, 1, 0},                            // narrower: nothing moves
        {0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ToolsPlacement::ShiftFor(PaintingType::DefaultPaint, 300, c.width, c.height, c.scale), c.shift,
                    0.01f)
            << c.width << "x" << c.height;
    }
}

TEST(ColorContainer, LookupsFallBackToWhiteOrTheFirstColor) {
    auto* object = SceneObject::Create("Palette");
    auto* palette = object->AddComponent<ColorContainer>();
    auto redSound = AudioClip::Silent("red", 1);
    auto blueSound = AudioClip::Silent("blue", 1);
    // Pink is left out so that the lookups below have a color to miss.
    palette->_colors = {{ColorType::Red, Color{1, 0, 0, 1}, Color{0.3f, 0.3f, 0.3f, 1}, redSound},
                        {ColorType::Blue, Color{0, 0, 1, 1}, Color{0.1f, 0.1f, 0.1f, 1}, blueSound}};
    EXPECT_EQ(palette->GetColorByType(ColorType::Blue), (Color{0, 0, 1, 1}));
    EXPECT_EQ(palette->GetGrayColorByType(ColorType::Red), (Color{0.3f, 0.3f, 0.3f, 1}));
    EXPECT_EQ(palette->GetColorByType(ColorType::Pink), Color::White());
    EXPECT_EQ(palette->GetGrayColorByType(ColorType::Pink), Color::White());
    EXPECT_EQ(palette->GetSoundByColorType(ColorType::Blue), blueSound);
    // A missing color gives white, but a missing sound borrows the first entry's, so the order of
    // the palette decides which sound is heard.
    EXPECT_EQ(palette->GetSoundByColorType(ColorType::Pink), redSound) << "the first color's";

    // Capturing starts before the palette is emptied, so that the message from the lookups below
    // is caught.
    LogCapture log;
    palette->_colors.clear();
    EXPECT_EQ(palette->GetColorByType(ColorType::Red), Color::White());
    // With no first entry to borrow from, the result is null, and callers have to be ready for
    // that.
    EXPECT_EQ(palette->GetSoundByColorType(ColorType::Red), nullptr);
    EXPECT_EQ(palette->GetPropertyByType(ColorType::Red), nullptr);
    EXPECT_TRUE(log.Contains("The palette has no colors"));
}

TEST(CanvasSwitcher, TheInterfaceIsOffExactlyWhileANumberGateIsOpen) {
    using namespace Coloring1::Menu::ParentalGate::SignalEvents;
    auto* canvasObject = SceneObject::Create("Interface");
    auto* canvas = canvasObject->AddComponent<UI::Canvas>();
    // No frame is stepped in this test, so the switcher must be listening as soon as it has been
    // added.
    SceneObject::Create("Switcher")->AddComponent<CanvasSwitcher>()->_canvas = canvas;
    // The signal carries the action to run after the gate. The flag shows whether the switcher,
    // which only has to hide the interface, ran it by mistake.
    bool ran = false;
    ::Messaging::Signals::Get<ActivateParentalGateSignal>().Dispatch([&ran] { ran = true; });
    EXPECT_FALSE(canvas->enabled());
    EXPECT_FALSE(ran) << "the gate's action is the gate's to run";
    ::Messaging::Signals::Get<ParentalGateCloseSignal>().Dispatch();
    EXPECT_TRUE(canvas->enabled());
}
