// The look of water coloring, written as PNGs to $CG_LOOK_DIR/water-coloring/ (or the temporary folder) at
// three screen shapes, to be judged by eye: a page before the first stroke, about half revealed, and finished.

#include "app/BuildList.h"
#include "modes/water/ColoringAreaInstantiater.h"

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

using namespace Platform;
using namespace Coloring1::Modes::Water;
using Platform::Testing::Robot;

namespace {

std::filesystem::path LookDir() {
    const char* dir = std::getenv("CG_LOOK_DIR");
    auto path = (dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path()) / "water-coloring";
    std::filesystem::create_directories(path);
    return path;
}

void Save(const Robot& robot, const std::string& name) {
    auto path = LookDir() / (name + ".png");
    ASSERT_TRUE(robot.SaveFrame(path));
    std::printf("Water-coloring look written to %s\n", path.string().c_str());
}

Vector2 ScreenOf(Vector2 canvas) {
    auto& transform = FindObjectOfType<Paint::CanvasController>()->sceneObject().transform();
    return Robot::ScreenPointOf(transform.TransformPoint({canvas.x, canvas.y, 0}));
}

// Strokes across every other row of cells from `fromRow` to `toRow` (0 at the top): a stroke marks the rows
// beside its own too.
void Brush(Robot& robot, int fromRow, int toRow) {
    for (int row = fromRow; row < toRow; row += 2) {
        float y = 972.8f - 102.4f * static_cast<float>(row);
        std::vector<Vector2> path;
        for (int i = 0; i <= 6; ++i) {
            path.push_back(ScreenOf({-1000 + 2000 * static_cast<float>(i) / 6, y}));
        }
        robot.Drag(path);
    }
    robot.StepFrames(2);
}

} // namespace

TEST(WaterColoringLook, EmptyHalfAndFinishedAtThreeShapes) {
    const std::pair<int, int> shapes[] = {{1920, 1080}, {2340, 1080}, {1440, 1080}};
    for (auto [width, height] : shapes) {
        PlayerPrefs::DeleteAll();
        Robot robot(width, height);
        AudioMixer::Init(AudioMode::Silent);
        App::RegisterScenes();
        Coloring1::Common::AppData::SelectedPageConfig = Paint::PageConfig::Load("water-coloring/water-sea");
        ASSERT_TRUE(Coloring1::Common::AppData::SelectedPageConfig);
        SceneManager::LoadScene("WaterColoring");
        for (int i = 0; i < 20000; ++i) {
            robot.StepFrames(1);
            auto* controller = FindObjectOfType<Paint::CanvasController>();
            if (controller && !controller->IsOpening() && FindObjectOfType<ColoringAreaInstantiater>()) {
                break;
            }
        }
        // The shape before saved its finished picture; a clear starts the page over.
        ASSERT_TRUE(robot.TapUi("Clear Button"));
        robot.StepSeconds(0.3);
        std::string shape = std::to_string(width) + "x" + std::to_string(height);
        Save(robot, shape + "-empty");
        Brush(robot, 0, 10);
        Save(robot, shape + "-half");
        Brush(robot, 10, 20);
        robot.StepSeconds(0.2);
        Save(robot, shape + "-finished");
    }
}
