// The look of a coloring scene's rewards, written as PNGs to $CG_LOOK_DIR/rewards/ (skipped without it)
// to be judged by eye: star bursts of strokes in three colors and with a pattern, the camera's
// flash at its brightest, and the gallery's file of the page at two screen shapes.

#include "scenes/FreeColoringTestSupport.h"

#include "coloring/Screenshot/ScreenShotPreparing.h"

#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/device/GallerySaver.h"
#include "platform/render/Screen.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace Platform;
using namespace FreeColoringTest;
using Coloring1::Paintingzone::ScreenShotPreparing;
using Platform::Testing::Robot;

namespace {

std::filesystem::path LookDir() {
    auto path = std::filesystem::path(std::getenv("CG_LOOK_DIR")) / "rewards";
    std::filesystem::create_directories(path);
    return path;
}

// Two minutes of a slow machine for pictures only a person judges: drawn when asked for.
bool Asked() {
    return std::getenv("CG_LOOK_DIR") != nullptr;
}

void Save(const Robot& robot, const std::string& name) {
    auto path = LookDir() / (name + ".png");
    ASSERT_TRUE(robot.SaveFrame(path));
    std::printf("Rewards look written to %s\n", path.string().c_str());
}

void Pick(Robot& robot, const std::string& tool, const std::string& color, double settle) {
    ASSERT_TRUE(robot.TapUi("Tool " + tool));
    ASSERT_TRUE(robot.TapUi("Strip " + tool + "/Content/Entry " + color));
    robot.StepSeconds(settle);
}

void Stroke(Robot& robot, Vector2 from, Vector2 to) {
    std::vector<Vector2> path;
    for (int i = 0; i <= 10; ++i) {
        float t = static_cast<float>(i) / 10;
        path.push_back({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    robot.Drag(path);
}

// The picture the camera button saves, copied into the look folder.
void SaveGalleryFile(Robot& robot, const std::string& name) {
    std::filesystem::path saved;
    auto id = ScreenShotPreparing::OnScreenshotSaved.AddListener([&](GallerySaveResult result) {
        if (result.ok) {
            saved = result.path;
        }
    });
    ASSERT_TRUE(robot.TapUi("Camera Button"));
    for (int i = 0; i < 2000 && saved.empty(); ++i) {
        GallerySaver::WaitForPending();
        robot.StepFrames(1);
    }
    ScreenShotPreparing::OnScreenshotSaved.RemoveListener(id);
    ASSERT_FALSE(saved.empty());
    auto copy = LookDir() / (name + saved.extension().string());
    std::filesystem::copy_file(saved, copy, std::filesystem::copy_options::overwrite_existing);
    std::printf("Rewards look written to %s\n", copy.string().c_str());
    robot.StepSeconds(1.2); // the flash is over
}

} // namespace

TEST(RewardsLook, StarsFlashAndGalleryFile) {
    if (!Asked()) {
        GTEST_SKIP() << "CG_LOOK_DIR not set";
    }
    Robot robot(1920, 1080);
    OpenPage(robot);

    // Bursts of three colors, each caught a moment after its stroke's end (the tool's color has settled).
    struct Row {
        const char* tool;
        const char* color;
        Vector2 from, to;
    };
    for (const Row& row : {Row{"brush", "Red", {380, 900}, {620, 860}}, Row{"crayon", "Blue", {380, 700}, {700, 640}},
                           Row{"pencil", "Green", {380, 300}, {640, 180}}}) {
        Pick(robot, row.tool, row.color, 0.6);
        Stroke(robot, row.from, row.to);
        robot.StepSeconds(0.12);
        Save(robot, std::string("stars-") + row.color + "-1920x1080");
    }

    robot.StepSeconds(1.5);
    ASSERT_TRUE(robot.TapUi("Tool pattern"));
    robot.StepSeconds(0.3);
    Stroke(robot, {1000, 820}, {1250, 760});
    robot.StepSeconds(0.12);
    Save(robot, "stars-pattern-1920x1080");

    robot.StepSeconds(1.5);
    SaveGalleryFile(robot, "gallery-file-1920x1080");

    ASSERT_TRUE(robot.TapUi("Camera Button"));
    robot.StepSeconds(0.5);
    Save(robot, "flash-1920x1080");
    robot.StepSeconds(0.7);
    Save(robot, "after-flash-1920x1080");
}

TEST(RewardsLook, GalleryFileOnANarrowScreen) {
    if (!Asked()) {
        GTEST_SKIP() << "CG_LOOK_DIR not set";
    }
    Robot robot(1440, 1080);
    OpenPage(robot);
    Pick(robot, "brush", "Purple", 0.6);
    Stroke(robot, {420, 600}, {800, 520});
    robot.StepSeconds(1.5);
    SaveGalleryFile(robot, "gallery-file-1440x1080");
    Save(robot, "screen-1440x1080");
}
