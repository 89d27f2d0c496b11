// The look of color by number, written as PNGs to $CG_LOOK_DIR/number-coloring/ (or the temporary folder) at
// three screen shapes, to be judged by eye: a page at the start, half-way (markers fading, a bucket sliding
// out) and finished.

#include "app/BuildList.h"
#include "modes/number/NumberColoringPage.h"
#include "modes/number/NumbersInstantiaterAndDeleter.h"

#include "shell/SceneFlow/AppData.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/paint/CanvasController.h"
#include "platform/testing/Robot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

using namespace Platform;
using namespace Coloring1::Modes::Number;
using Platform::Testing::Robot;

namespace {

// The variable wins over the temporary folder when it is set. create_directories also makes
// missing parents and accepts a folder that already exists, so it can run for every picture.
std::filesystem::path LookDir() {
    const char* dir = std::getenv("CG_LOOK_DIR");
    auto path = (dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path()) / "number-coloring";
    std::filesystem::create_directories(path);
    return path;
}

void Save(const Robot& robot, const std::string& name) {
    auto path = LookDir() / (name + ".png");
    ASSERT_TRUE(robot.SaveFrame(path));
    std::printf("Color-by-number look written to %s\n", path.string().c_str());
}

// Goes through the canvas's transform at the moment of the call, so one canvas point is found at
// each screen shape. A scene with a CanvasController must be loaded first.
Vector2 ScreenOf(Vector2 canvas) {
    auto& transform = FindObjectOfType<Paint::CanvasController>()->sceneObject().transform();
    return Robot::ScreenPointOf(transform.TransformPoint({canvas.x, canvas.y, 0}));
}

// Selects bucket n and taps every region of number n.
void ColorNumber(Robot& robot, const NumberColoringPage& page, int number) {
    // A failed assert leaves only this helper: no region is tapped, but the calling test runs on.
    ASSERT_TRUE(robot.TapUi("Bucket " + std::to_string(number)));
    robot.StepFrames(2);
    for (const auto& entry : page.numbersPageParameters()) {
        if (entry.Number() == number) {
            robot.Tap(ScreenOf(entry.Position()));
        }
    }
}

} // namespace

TEST(NumberColoringLook, StartHalfWayAndFinishedAtThreeShapes) {
    const std::pair<int, int> shapes[] = {{1920, 1080}, {2340, 1080}, {1440, 1080}};
    for (auto [width, height] : shapes) {
        // Progress is kept in the preferences, so each shape starts from empty ones.
        PlayerPrefs::DeleteAll();
        Robot robot(width, height);
        AudioMixer::Init(AudioMode::Silent);
        App::RegisterScenes();
        auto page =
            std::dynamic_pointer_cast<NumberColoringPage>(Paint::PageConfig::Load("paint-by-number/number-cat"));
        ASSERT_TRUE(page);
        Coloring1::Common::AppData::SelectedPageConfig = page;
        SceneManager::LoadScene("NumberColoring");
        for (int i = 0; i < 20000; ++i) {
            robot.StepFrames(1);
            auto* controller = FindObjectOfType<Paint::CanvasController>();
            if (controller && !controller->IsOpening() && FindObjectOfType<NumbersInstantiaterAndDeleter>()) {
                break;
            }
        }
        // The shape before saved its finished picture; a clear starts the page over.
        ASSERT_TRUE(robot.TapUi("Clear Button"));
        robot.StepSeconds(0.3);
        std::string shape = std::to_string(width) + "x" + std::to_string(height);
        Save(robot, shape + "-start");

        // Several markers can share a number; the set keeps one of each, in rising order.
        std::set<int> numbers;
        for (const auto& entry : page->numbersPageParameters()) {
            numbers.insert(entry.Number());
        }
        std::vector<int> order(numbers.begin(), numbers.end());
        // Colors every number but the last. With numbers 1, 2 and 3, i = 0 waits 1 second and i =
        // 1, where 1 + 2 == 3, waits 0.62, so the picture catches that bucket still leaving.
        // Writing i + 1 < size() keeps the unsigned value from wrapping on an empty list.
        for (std::size_t i = 0; i + 1 < order.size(); ++i) {
            ColorNumber(robot, *page, order[i]);
            robot.StepSeconds(i + 2 == order.size() ? 0.62 : 1.0);
        }
        Save(robot, shape + "-half-way");
        // Lets the fade and slide caught in the picture finish before the last bucket is tapped.
        robot.StepSeconds(1);
        ColorNumber(robot, *page, order.back());
        robot.StepSeconds(0.9);
        // Confirms that every marker has been counted out, so the last picture really shows a
        // finished page.
        EXPECT_EQ(FindObjectOfType<NumbersInstantiaterAndDeleter>()->SumOfQuantity(), 0);
        Save(robot, shape + "-finished");
    }
}
