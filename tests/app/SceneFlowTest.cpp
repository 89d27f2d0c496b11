/*
 * Runs the app's scene changes through the engine and checks which scene is active and whether a
 * quit was asked for. Each test registers the scenes first, loads one, and then lets time pass,
 * because a key press or tap shows its effect only once the engine has stepped on. Back means
 * different things by place: it leaves a coloring screen for the main menu, closes a dialog over
 * the menu, and asks to quit on the bare menu.
 */
#include "app/BuildList.h"
#include "scenes/PlaceholderScene.h"

#include "shell/SceneFlow/CategoryData.h"
#include "shell/SceneFlow/SceneLoader.h"

#include "platform/core/Engine.h"
#include "platform/core/EnumName.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/device/RateDialog.h"
#include "platform/device/localization/LocalizedString.h"
#include "platform/input/BackKey.h"
#include "platform/testing/Robot.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

using namespace Platform;
using Coloring1::Common::SceneLoader;

namespace {
// The string key of the category the main menu opens on ("paintByNumber").
std::string CategoryKey() {
    std::string name = EnumName(Coloring1::Menu::CategoryData::categoryType);
    // Only the first letter is lowered, so PaintByNumber becomes paintByNumber. The cast to
    // unsigned char is needed because tolower is undefined for negative values.
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return name;
}
} // namespace

TEST(SceneFlow, SplashHandsOverToTheMainMenuAndBackThereClosesTheApp) {
    LogCapture log;
    App::RegisterScenes();
    SceneManager::LoadScene(0);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Splash");
    // The two steps bracket the hand-over: Splash still shows at 1.9 s and the main menu is up by
    // 2.4 s.
    Engine::Step(1.9);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Splash");
    Engine::Step(0.5);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "MainMenu");
    EXPECT_TRUE(log.Contains("Transition Scene is loaded"));
    EXPECT_EQ(log.Count("Resource not found"), 0) << "every picture of the first screens is there";

    BackKey::Press();
    EXPECT_TRUE(Engine::QuitRequested());
}

TEST(SceneFlow, HomeButtonOrBackKeyOfAScreenLeadsBackToTheMainMenu) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "home button");
        Platform::Testing::Robot robot(960, 540);
        App::RegisterScenes();
        // Every screen is built now; a placeholder stands in for the glow screen here.
        SceneManager::RegisterScene(App::BuildList()[5], [](Scene& scene) {
            Scenes::BuildPlaceholder(scene, "background_glow", "Glow tracing");
        });
        SceneManager::LoadScene("GlowColoring");
        robot.StepFrames(2);
        EXPECT_TRUE(robot.FindVisibleText("Glow tracing"));
        if (backKey) {
            robot.PressBack();
        } else {
            ASSERT_TRUE(robot.TapUi("Home Button"));
        }
        robot.StepSeconds(2);
        EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "MainMenu");
        EXPECT_TRUE(robot.FindVisibleText(LocalizedString("category." + CategoryKey()).Value()));
        EXPECT_FALSE(Engine::QuitRequested());
        // The loop body sets everything up again, so the engine is reset before the second pass.
        Engine::Reset();
    }
}

TEST(SceneFlow, BackOnTheRateDialogOverTheMainMenuClosesOnlyTheDialog) {
    Platform::Testing::Robot robot(960, 540);
    App::RegisterScenes();
    SceneManager::LoadScene("MainMenu");
    robot.StepFrames(2);
    std::optional<RateDialogResult> result;
    ASSERT_NE(RateDialog::Show({}, [&](RateDialogResult r) { result = r; }), nullptr);
    robot.StepFrames(1);

    // The same key is pressed twice: the first press must end at the dialog, the second must reach
    // the menu underneath.
    robot.PressBack();
    robot.StepFrames(1);
    EXPECT_EQ(result, RateDialogResult::CLOSED);
    EXPECT_FALSE(RateDialog::IsOpen());
    EXPECT_FALSE(Engine::QuitRequested()) << "the dialog took the key; the menu never heard it";

    robot.PressBack();
    EXPECT_TRUE(Engine::QuitRequested()) << "with the dialog gone the menu has the key again";
}
