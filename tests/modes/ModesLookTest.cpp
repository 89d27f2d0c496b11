// The look of the two modes that finish by themselves, written as PNGs to $CG_LOOK_DIR/number-water/ (skipped
// without it) at three screen shapes, to be judged by eye: color by number at the start, half-way (markers
// fading, a bucket sliding out) and finished; water coloring empty, about half revealed and finished; and the
// icon each finished page saved for the sub-menu.

#include "app/BuildList.h"
#include "modes/number/NumberColoringPage.h"
#include "modes/number/NumbersInstantiaterAndDeleter.h"
#include "modes/water/ColoringAreaInstantiater.h"

#include "shell/SceneFlow/AppData.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/paint/CanvasController.h"
#include "platform/paint/SavedPictures.h"
#include "platform/testing/Robot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

using namespace Platform;
using Platform::Testing::Robot;

namespace {

class ModesLook : public ::testing::Test {
protected:
    static constexpr std::pair<int, int> SHAPES[] = {{1920, 1080}, {2340, 1080}, {1440, 1080}};

    void SetUp() override {
        // Minutes of a loaded machine for pictures only a person judges: drawn when asked for.
        if (!std::getenv("CG_LOOK_DIR")) {
            GTEST_SKIP() << "set CG_LOOK_DIR to draw the look pictures";
        }
        _dir = std::filesystem::path(std::getenv("CG_LOOK_DIR")) / "number-water";
        std::filesystem::create_directories(_dir);
        App::RegisterScenes(); // the page kinds, before a page is loaded
    }

    // Opens `scene` on `page` at `width` x `height`, waits until `ready`, and clears what an earlier shape
    // left (its finished picture was saved).
    std::unique_ptr<Robot> Open(int width, int height, const std::string& scene,
                                const std::shared_ptr<Paint::PageConfig>& page, const std::function<bool()>& ready) {
        PlayerPrefs::DeleteAll();
        auto robot = std::make_unique<Robot>(width, height);
        AudioMixer::Init(AudioMode::Silent);
        App::RegisterScenes();
        Coloring1::Common::AppData::SelectedPageConfig = page;
        SceneManager::LoadScene(scene);
        for (int i = 0; i < 20000; ++i) {
            robot->StepFrames(1);
            auto* controller = FindObjectOfType<Paint::CanvasController>();
            if (controller && !controller->IsOpening() && ready()) {
                break;
            }
        }
        EXPECT_TRUE(robot->TapUi("Clear Button"));
        robot->StepSeconds(0.3);
        _shape = std::to_string(width) + "x" + std::to_string(height);
        return robot;
    }

    void Save(const Robot& robot, const std::string& name) {
        auto path = _dir / (_shape + "-" + name + ".png");
        ASSERT_TRUE(robot.SaveFrame(path));
        std::printf("Look written to %s\n", path.string().c_str());
    }

    // The icon the finished page saved, as the sub-menu shows it.
    void SaveIcon(const Paint::PageConfig& page, const std::string& name) {
        Paint::PictureSaver::WaitIdle();
        auto icon = Paint::SavedPictures::GetPath(page, Paint::SavedTextureType::Icon);
        ASSERT_TRUE(std::filesystem::exists(icon)) << icon;
        auto copy = _dir / (_shape + "-" + name + icon.extension().string());
        std::filesystem::copy_file(icon, copy, std::filesystem::copy_options::overwrite_existing);
        std::printf("Look written to %s\n", copy.string().c_str());
    }

    static Vector2 ScreenOf(Vector2 canvas) {
        auto& transform = FindObjectOfType<Paint::CanvasController>()->sceneObject().transform();
        return Robot::ScreenPointOf(transform.TransformPoint({canvas.x, canvas.y, 0}));
    }

private:
    std::filesystem::path _dir;
    std::string _shape;
};

using Coloring1::Modes::Number::NumberColoringPage;
using Coloring1::Modes::Number::NumbersInstantiaterAndDeleter;
using Coloring1::Modes::Water::ColoringAreaInstantiater;

// Selects bucket n and taps every region of number n.
void ColorNumber(Robot& robot, const NumberColoringPage& page, int number, const std::function<Vector2(Vector2)>& at) {
    ASSERT_TRUE(robot.TapUi("Bucket " + std::to_string(number)));
    robot.StepFrames(2);
    for (const auto& entry : page.numbersPageParameters()) {
        if (entry.Number() == number) {
            robot.Tap(at(entry.Position()));
        }
    }
}

// Broad quick strokes across every other row of cells from `fromRow` to `toRow` (0 at the top): the stamp
// covers the rows between too.
void BrushRows(Robot& robot, int fromRow, int toRow, const std::function<Vector2(Vector2)>& at) {
    for (int row = fromRow; row < toRow; row += 2) {
        float y = 972.8f - 102.4f * static_cast<float>(row);
        std::vector<Vector2> path;
        for (int i = 0; i <= 6; ++i) {
            path.push_back(at({-1000 + 2000 * static_cast<float>(i) / 6, y}));
        }
        robot.Drag(path);
    }
    robot.StepFrames(2);
}

} // namespace

TEST_F(ModesLook, ColorByNumberStartHalfWayAndFinished) {
    for (auto [width, height] : SHAPES) {
        auto page =
            std::dynamic_pointer_cast<NumberColoringPage>(Paint::PageConfig::Load("paint-by-number/number-cat"));
        ASSERT_TRUE(page);
        auto robot = Open(width, height, "NumberColoring", page,
                          [] { return FindObjectOfType<NumbersInstantiaterAndDeleter>(); });
        Save(*robot, "number-start");

        std::set<int> numbers;
        for (const auto& entry : page->numbersPageParameters()) {
            numbers.insert(entry.Number());
        }
        std::vector<int> order(numbers.begin(), numbers.end());
        for (std::size_t i = 0; i + 1 < order.size(); ++i) {
            ColorNumber(*robot, *page, order[i], ScreenOf);
            // The last of these is caught mid-fade, its bucket sliding out.
            robot->StepSeconds(i + 2 == order.size() ? 0.62 : 1.0);
        }
        Save(*robot, "number-half-way");
        robot->StepSeconds(1);
        ColorNumber(*robot, *page, order.back(), ScreenOf);
        robot->StepSeconds(0.9);
        EXPECT_EQ(FindObjectOfType<NumbersInstantiaterAndDeleter>()->SumOfQuantity(), 0);
        Save(*robot, "number-finished");
        SaveIcon(*page, "number-icon");
    }
}

TEST_F(ModesLook, WaterEmptyHalfAndFinished) {
    for (auto [width, height] : SHAPES) {
        auto page = Paint::PageConfig::Load("water-coloring/water-sea");
        ASSERT_TRUE(page);
        auto robot =
            Open(width, height, "WaterColoring", page, [] { return FindObjectOfType<ColoringAreaInstantiater>(); });
        Save(*robot, "water-empty");
        BrushRows(*robot, 0, 10, ScreenOf);
        Save(*robot, "water-half");
        BrushRows(*robot, 10, 20, ScreenOf);
        robot->StepSeconds(0.2);
        Save(*robot, "water-finished");
        SaveIcon(*page, "water-icon");
    }
}
