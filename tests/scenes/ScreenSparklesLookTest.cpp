// The finger's sparkles on the main menu, written as PNGs to $CG_LOOK_DIR/main-menu-sparkles/ to be judged by
// eye (skipped without CG_LOOK_DIR): mid-drag, and just after a tap.

#include "app/BuildList.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/SceneManager.h"
#include "platform/testing/Robot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace Platform;

TEST(ScreenSparklesLook, DragAndTapOnTheMainMenu) {
    const char* dir = std::getenv("CG_LOOK_DIR");
    if (!dir) {
        GTEST_SKIP() << "set CG_LOOK_DIR to write the pictures";
    }
    auto folder = std::filesystem::path(dir) / "main-menu-sparkles";
    std::filesystem::create_directories(folder);
    Testing::Robot robot(1920, 1080);
    AudioMixer::Init(AudioMode::Silent);
    App::RegisterScenes();
    SceneManager::LoadScene("MainMenu");
    robot.StepSeconds(2);
    robot.TouchDown({500, 250});
    robot.StepFrames(1);
    for (int i = 1; i <= 12; ++i) {
        robot.TouchMove({500.0f + 40.0f * static_cast<float>(i), 250.0f + 10.0f * static_cast<float>(i)});
        robot.StepFrames(1);
    }
    ASSERT_TRUE(robot.SaveFrame(folder / "drag-1920x1080.png"));
    robot.TouchUp({980, 370});
    robot.StepSeconds(1);
    robot.Tap({1500, 850});
    robot.StepFrames(4);
    ASSERT_TRUE(robot.SaveFrame(folder / "tap-1920x1080.png"));
    std::printf("Sparkles look written to %s\n", folder.string().c_str());
}
