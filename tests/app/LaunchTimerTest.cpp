#include "app/LaunchTimer.h"
#include "app/BuildList.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/testing/Robot.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Platform;

namespace {

int IndexOf(const std::vector<std::string>& lines, std::string_view text) {
    auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(text); });
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

} // namespace

// A screen is idle once it has drawn and then a frame draws nothing; a screen replaced before that never is.
TEST(LaunchTimer, EachScreenIsIdleAfterItsFirstStillFrame) {
    Testing::Robot robot(320, 240);
    LogCapture log;
    App::RegisterScenes();
    App::WatchLaunch();
    App::WatchLaunch(); // the app started again in the same process
    SceneManager::LoadScene("WaterColoring");
    SceneManager::LoadScene("MainMenu");
    robot.StepSeconds(1);
    auto lines = log.Messages();
    int shown = IndexOf(lines, "Scene MainMenu shown after ");
    int idle = IndexOf(lines, "Scene MainMenu idle after ");
    ASSERT_GE(shown, 0);
    EXPECT_GT(idle, shown);
    EXPECT_EQ(log.Count("Scene MainMenu shown after "), 1) << "one line per screen, however often the app started";
    EXPECT_EQ(log.Count("Scene MainMenu idle after "), 1);
    EXPECT_EQ(log.Count("Scene WaterColoring idle after "), 0);
}
