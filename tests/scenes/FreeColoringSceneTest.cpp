/*
 * Plays free coloring through the robot at 1920 x 1080 and judges it mostly by the pixels on the
 * screen. Each test makes a Robot and opens the bunny page before any touch; Stroke then paints,
 * and At and PaintedPixels read the result back, with IsPaper telling white from painted. A page
 * is saved when it is left, so PictureSaver::WaitIdle comes before a look at the saved state or
 * files. The selected page and the touch override are state shared beyond one test, so the test
 * that forces touch input sets it back to -1.
 */
#include "scenes/FreeColoringTestSupport.h"

#include "parental/SkillPrefs.h"
#include "rateus/RateUsPrefs.h"

#include "shell/SceneFlow/AppData.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/paint/SavedPictures.h"
#include "platform/render/Display.h"
#include "platform/ui/Button.h"

#include <cstring>

using namespace Platform;
using namespace FreeColoringTest;
using Platform::Testing::Robot;

namespace {

// Screen points on the bunny page at 1920 x 1080: open paper left of the bunny, and inside its body.
constexpr Vector2 PAPER_LEFT{360, 560};
constexpr Vector2 PAPER_RIGHT{560, 560};
constexpr Vector2 BODY{760, 300};

// Near-white counts as paper, and alpha is not looked at. A printed outline counts as painted, so
// the probed places have to be clear of lines.
bool IsPaper(Color32 pixel) {
    return pixel.r > 245 && pixel.g > 245 && pixel.b > 245;
}

Color32 At(const Robot& robot, Vector2 point) {
    return robot.ReadPixel(static_cast<int>(point.x), static_cast<int>(point.y));
}

int PaintedPixels(const Robot& robot, RectInt area) {
    Image pixels = robot.ReadPixels(area);
    int count = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        const std::uint8_t* row = pixels.Row(y);
        for (int x = 0; x < pixels.width(); ++x) {
            if (!IsPaper({row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]})) {
                ++count;
            }
        }
    }
    return count;
}

void Stroke(Robot& robot, Vector2 from, Vector2 to, float pressure = 1) {
    std::vector<Vector2> path;
    // Eleven points including both ends, so the sixth is the middle: from PAPER_LEFT to
    // PAPER_RIGHT that is {460, 560}, the point the tests probe.
    for (int i = 0; i <= 10; ++i) {
        float t = static_cast<float>(i) / 10;
        path.push_back({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    robot.Drag(path, pressure);
    robot.StepFrames(2);
}

} // namespace

TEST(FreeColoring, PaintFillUndoClearAndUndoThenThePictureIsBackOnReturn) {
    Robot robot(1920, 1080);
    OpenPage(robot);
    ASSERT_TRUE(IsPaper(At(robot, PAPER_LEFT)));
    Stroke(robot, PAPER_LEFT, PAPER_RIGHT);
    Color32 stroke = At(robot, {460, 560});
    EXPECT_FALSE(IsPaper(stroke)) << "the brush paints";

    ASSERT_TRUE(robot.TapUi("Tool bucket"));
    robot.Tap(BODY);
    robot.StepFrames(2);
    EXPECT_FALSE(IsPaper(At(robot, BODY))) << "the bucket fills the body";

    ASSERT_TRUE(robot.TapUi("Undo Button"));
    robot.StepFrames(2);
    EXPECT_TRUE(IsPaper(At(robot, BODY)));
    // One undo takes back the fill alone and leaves the older stroke.
    EXPECT_FALSE(IsPaper(At(robot, {460, 560})));

    ASSERT_TRUE(robot.TapUi("Clear Button"));
    robot.StepFrames(2);
    EXPECT_TRUE(IsPaper(At(robot, {460, 560})));
    ASSERT_TRUE(robot.TapUi("Undo Button"));
    robot.StepFrames(2);
    EXPECT_EQ(At(robot, {460, 560}), stroke) << "one undo brings a cleared page back";

    // Leaving saves the page; coming back shows it again.
    ASSERT_TRUE(robot.TapUi("Home Button"));
    robot.StepSeconds(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "SubMenu");
    Paint::PictureSaver::WaitIdle();
    robot.StepFrames(1);
    EXPECT_EQ(Paint::PictureSaver::StateOf("animals-bunny"), Paint::SaveState::Saved);
    OpenPage(robot);
    Color32 back = At(robot, {460, 560});
    EXPECT_FALSE(IsPaper(back));
    EXPECT_NEAR(back.r, stroke.r, 12) << "JPEG keeps the color close";
    EXPECT_NEAR(back.g, stroke.g, 12);
    EXPECT_NEAR(back.b, stroke.b, 12);
}

TEST(FreeColoring, AStrokeRedrawsOnlyWhereItPaints) {
    Robot robot(1920, 1080);
    OpenPage(robot);
    Stroke(robot, PAPER_LEFT, PAPER_RIGHT); // wakes the done button; its tween is over by the next stroke
    robot.StepSeconds(1);
    robot.TouchDown({400, 700});
    robot.StepFrames(1);
    long long drawn = 0;
    for (int i = 1; i <= 6; ++i) {
        // Each move is 12 pixels in x and 9 in y, 15 in all, with one frame run per move so that
        // lastRegions describes that move alone.
        robot.TouchMove({400 + 12.0f * static_cast<float>(i), 700 - 9.0f * static_cast<float>(i)});
        robot.StepFrames(1);
        long long area = 0;
        for (const RectInt& region : Display::lastRegions) {
            area += static_cast<long long>(region.width) * region.height;
        }
        drawn += area;
        EXPECT_LT(area, 250LL * 250) << i << ": the stroke's tiles, not the page";
        // Compares a separate rendering with the frame byte for byte: a region drawn too small
        // would leave old pixels and differ.
        Image whole = Display::RenderWithout(0);
        EXPECT_EQ(std::memcmp(whole.data(), Display::Frame().data(), whole.stride() * 1080), 0) << i;
    }
    // Without this the limit above would also hold if nothing had been drawn at all.
    EXPECT_GT(drawn, 0);
    robot.TouchUp({472, 646});
    robot.StepFrames(1);
}

TEST(FreeColoring, TheDoneButtonWakesWithTheFirstStrokeAndEndsThePage) {
    Robot robot(1920, 1080);
    OpenPage(robot);
    auto doneButton = [] {
        Vector2 point;
        EXPECT_TRUE(Robot::ScreenPointOfUi("Done Button", point));
        return point;
    };
    robot.Tap(doneButton());
    // Longer than the 2.2 seconds a finished page is given to leave below, so a page that was
    // going to end would have done so.
    robot.StepSeconds(2.5);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "FreeColoring") << "nothing to finish yet";

    Stroke(robot, PAPER_LEFT, PAPER_RIGHT);
    robot.Tap(doneButton());
    // Read straight after the tap, so both must be recorded at the press and not when the scene
    // changes.
    EXPECT_TRUE(Coloring1::RateUs::RateUsPrefs::CanShowOnStart());
    EXPECT_EQ(
        Coloring1::Parental::Skills::SkillPrefs::GetSkill(Coloring1::Parental::Skills::StatisticSkillType::Drawing), 1);
    // The blocker holds every touch now: a stroke paints nothing.
    Color32 before = At(robot, {460, 700});
    Stroke(robot, {360, 700}, {560, 700});
    EXPECT_EQ(At(robot, {460, 700}), before);
    robot.StepSeconds(2.2);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "SubMenu");
    Paint::PictureSaver::WaitIdle();
    EXPECT_TRUE(std::filesystem::exists(Paint::SavedPictures::GetPath("animals-bunny", Paint::SavedTextureType::Icon)));
}

TEST(FreeColoring, BackLeavesForThePicturesAndAPageThatCannotOpenSendsThereToo) {
    Robot robot(1920, 1080);
    OpenPage(robot);
    robot.PressBack();
    robot.StepSeconds(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "SubMenu");

    LogCapture log;
    Coloring1::Common::AppData::SelectedPageConfig = nullptr;
    SceneManager::LoadScene("FreeColoring");
    robot.StepSeconds(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "SubMenu");
    EXPECT_TRUE(log.Contains("No page could be opened"));
}

TEST(FreeColoring, StrokesFollowPressureAndTheMousePaintsAtFullPressure) {
    Robot robot(1920, 1080);
    OpenPage(robot);
    Input::SetTouchSupportedOverride(1);
    Stroke(robot, {340, 700}, {560, 700}, 0.05f);
    Stroke(robot, {340, 560}, {560, 560}, 1.0f);
    Input::SetTouchSupportedOverride(0);
    Stroke(robot, {340, 420}, {560, 420}, 0.05f);
    Input::SetTouchSupportedOverride(-1);
    // Each box is centered on its stroke's height and 120 high; the strokes are 140 apart, so no
    // box sees another's paint. It spans x 400 to 500, inside the strokes' 340 to 560, which keeps
    // the ends out.
    int light = PaintedPixels(robot, {400, 640, 100, 120});
    int hard = PaintedPixels(robot, {400, 500, 100, 120});
    int mouse = PaintedPixels(robot, {400, 360, 100, 120});
    EXPECT_GT(light, 0);
    // The width ratio is 3, so asking for more than twice the painted pixels leaves room for the
    // edges.
    EXPECT_GT(hard, light * 2) << "0.5 against 1.5 of the brush's width";
    EXPECT_NEAR(mouse, hard, hard / 10) << "without pressure the curve's value at 1";
}
