// The main menu as a child sees it, written as PNGs to $CG_LOOK_DIR/main-menu/ (or the temporary folder) to
// be judged by eye: the start effect, the menu at rest on three screen shapes, a title mid-swing, the exit,
// and titles in scripts other than Latin. The checks here only make sure the frames show the menu.

#include "app/BuildList.h"
#include "shell/SceneFlow/CategoryData.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/device/localization/Localization.h"
#include "platform/render/Image.h"
#include "platform/testing/Robot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace Platform;

namespace {

std::filesystem::path LookDir() {
    const char* dir = std::getenv("CG_LOOK_DIR");
    auto path = (dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path()) / "main-menu";
    std::filesystem::create_directories(path);
    return path;
}

void Save(const Testing::Robot& robot, const std::string& name) {
    ASSERT_TRUE(robot.SaveFrame(LookDir() / (name + ".png"))) << name;
}

void OpenMenu() {
    Coloring1::Menu::CategoryData::categoryType = Coloring1::Menu::CategoryType::Animals;
    App::RegisterScenes();
    SceneManager::LoadScene("MainMenu");
}

} // namespace

class MainMenuLook : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(MainMenuLook, AtRest) {
    auto [w, h] = GetParam();
    Testing::Robot robot(w, h);
    Localization::SetCurrentLanguage("en");
    OpenMenu();
    robot.StepSeconds(1.0);
    EXPECT_TRUE(Testing::Robot::FindVisibleText("Animals"));
    Save(robot, "rest-" + std::to_string(w) + "x" + std::to_string(h));
}

INSTANTIATE_TEST_SUITE_P(Screens, MainMenuLook,
                         testing::Values(std::pair{1920, 1080}, std::pair{2340, 1080}, std::pair{1440, 1080}));

TEST(MainMenuLookEffects, StartSwingAndExit) {
    Testing::Robot robot(1920, 1080);
    Localization::SetCurrentLanguage("en");
    OpenMenu();
    for (int frame : {2, 10, 20}) {
        robot.StepFrames(frame == 2 ? 2 : frame - (frame == 10 ? 2 : 10));
        Save(robot, "start-frame-" + std::to_string(frame));
    }
    robot.StepSeconds(1.0);
    // Half way through a step to the right card.
    robot.Tap({1850, 540});
    robot.StepFrames(4);
    Save(robot, "swing");
    robot.StepSeconds(1.0);
    Save(robot, "after-step");
    robot.Tap({960, 500});
    robot.StepFrames(12);
    Save(robot, "exit-mid");
    robot.StepFrames(14);
    Save(robot, "exit-end");
}

TEST(MainMenuLookEffects, TitlesInOtherScripts) {
    for (const char* language : {"ar", "ru", "zh-CN"}) {
        Engine::Reset();
        Testing::Robot robot(1920, 1080);
        Localization::SetCurrentLanguage(language);
        OpenMenu();
        robot.StepSeconds(1.0);
        Save(robot, std::string("titles-") + language);
        // A curved title in the middle.
        robot.Tap({1850, 540});
        robot.StepSeconds(1.0);
        robot.Tap({1850, 540});
        robot.StepSeconds(1.0);
        Save(robot, std::string("titles-curved-") + language);
    }
}
