// The look of free coloring, written as PNGs to $CG_LOOK_DIR/free-coloring/ (or the temporary folder) at
// three screen shapes, to be judged by eye: every tool painted light and hard, fills and a pattern, a strip
// in the middle of a snap, the big stars of a finished page, and a sparkle page. The checks are what any
// good frame must show.

#include "scenes/FreeColoringTestSupport.h"

#include "coloring/CanvasPlacement.h"
#include "shell/SceneFlow/AppData.h"

#include "platform/input/Input.h"
#include "platform/render/Screen.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace Platform;
using namespace FreeColoringTest;
using Platform::Testing::Robot;

namespace {

std::filesystem::path LookDir() {
    const char* dir = std::getenv("CG_LOOK_DIR");
    auto path = (dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path()) / "free-coloring";
    std::filesystem::create_directories(path);
    return path;
}

// A point of the page by its share of the page's width and height.
Vector2 OnPage(float u, float v) {
    Rect page = Coloring1::Paintingzone::CanvasPlacement::PageRect(
        Paint::PaintingType::DefaultPaint, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return {page.x + u * page.width, page.y + v * page.height};
}

void Wave(Robot& robot, float u0, float u1, float v, float pressure) {
    std::vector<Vector2> path;
    for (int i = 0; i <= 16; ++i) {
        float t = static_cast<float>(i) / 16;
        path.push_back(OnPage(u0 + (u1 - u0) * t, v + 0.012f * std::sin(t * 9)));
    }
    robot.Drag(path, pressure);
}

void Pick(Robot& robot, const std::string& tool, const std::string& color) {
    ASSERT_TRUE(robot.TapUi("Tool " + tool));
    ASSERT_TRUE(robot.TapUi("Strip " + tool + "/Content/Entry " + color));
    robot.StepSeconds(0.25);
}

void Save(const Robot& robot, const std::string& name) {
    auto path = LookDir() / (name + ".png");
    ASSERT_TRUE(robot.SaveFrame(path));
    std::printf("Free-coloring look written to %s\n", path.string().c_str());
}

} // namespace

class FreeColoringLook : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(FreeColoringLook, EveryToolLightAndHardFillsAPatternAndAStripMidSnap) {
    auto [width, height] = GetParam();
    Robot robot(width, height);
    OpenPage(robot);
    Input::SetTouchSupportedOverride(1);
    struct Row {
        const char* tool;
        const char* color;
    };
    const Row rows[] = {{"brush", "Red"},  {"crayon", "Blue"},  {"pencil", "Green"},
                        {"inc", "Purple"}, {"spray", "Orange"}, {"pattern", "pattern_hearts"}};
    Pick(robot, "bucket", "Pink");
    robot.Tap(OnPage(0.41f, 0.3f)); // the bunny's body
    Pick(robot, "bucket", "Orange");
    robot.Tap(OnPage(0.73f, 0.22f)); // the carrot
    Pick(robot, "bucket", "Turquoise");
    robot.Tap(OnPage(0.7f, 0.6f)); // the sky
    float v = 0.66f;
    for (const Row& row : rows) {
        Pick(robot, row.tool, row.color);
        Wave(robot, 0.03f, 0.26f, v, 0.1f);
        Wave(robot, 0.03f, 0.26f, v - 0.05f, 1.0f);
        v -= 0.1f;
    }
    ASSERT_TRUE(robot.TapUi("Tool eraser"));
    std::vector<Vector2> erase{OnPage(0.14f, 0.7f), OnPage(0.14f, 0.1f)};
    robot.Drag(erase, 1.0f, 6);
    Input::SetTouchSupportedOverride(-1);
    robot.StepFrames(2);
    EXPECT_NE(robot.ReadPixel(static_cast<int>(OnPage(0.41f, 0.3f).x), static_cast<int>(OnPage(0.41f, 0.3f).y)),
              (Color32{255, 255, 255, 255}));
    Save(robot, "painted-" + std::to_string(width) + "x" + std::to_string(height));

    // A strip on its way to an entry three above the pointer.
    ASSERT_TRUE(robot.TapUi("Tool brush"));
    ASSERT_TRUE(robot.TapUi("Strip brush/Content/Entry Black"));
    robot.StepSeconds(0.07);
    Save(robot, "strip-moving-" + std::to_string(width) + "x" + std::to_string(height));
}

INSTANTIATE_TEST_SUITE_P(Screens, FreeColoringLook,
                         testing::Values(std::pair{1920, 1080}, std::pair{2340, 1080}, std::pair{1440, 1080}));

TEST(FreeColoringLookEnding, TheBigStarsOfAFinishedPageAndASparklePage) {
    Robot robot(1920, 1080);
    OpenPage(robot);
    Wave(robot, 0.05f, 0.25f, 0.5f, 1);
    ASSERT_TRUE(robot.TapUi("Done Button"));
    robot.StepSeconds(0.75);
    Save(robot, "big-stars-1920x1080");

    Coloring1::Common::AppData::SelectedPageConfig = nullptr;
    SceneManager::LoadScene("ParticlePainting");
    WaitForPage(robot);
    robot.StepSeconds(0.3);
    const char* toggles[] = {"Particle Color 1", "Particle Color 4", "Particle Color 5", "Particle Color 7"};
    float v = 0.75f;
    for (const char* toggle : toggles) {
        ASSERT_TRUE(robot.TapUi(toggle));
        Wave(robot, 0.1f, 0.9f, v, 1);
        v -= 0.17f;
    }
    robot.StepFrames(2);
    Save(robot, "sparkle-1920x1080");
}
