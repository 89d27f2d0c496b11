// The strip's own motion: where it opens and how it glides in, and the background that follows the block
// nearest the middle of the screen.

#include "SubMenuTestSupport.h"

#include "menu/SubMenu/ScrollTweener.h"

#include "platform/ui/RectTransform.h"

using namespace Platform;
using namespace SubMenuTesting;
using Coloring1::Menu::SubMenu::CategoryContainerType;
using Coloring1::Menu::SubMenu::ScrollTweener;

namespace {

// Moves the strip's content and lets time pass, then checks its position, the white cover and the
// background colour. Positions are in canvas units with zero at the middle of the screen, so on
// the 1920 wide canvas the strip starts at -960 and moves left by the width of the blocks before
// the chosen one. The opening glide must have ended before a test places the content by hand, as
// both set the same position. Block widths and colours are read from the scene, not written into
// the tests.
class SubMenuStrip : public testing::Test {
protected:
    Testing::Robot robot{960, 540}; // a canvas of 1920 x 1080 units
    static float BlockWidth(const char* name) { return Find(name)->GetComponent<CategoryContainerType>()->Width(); }
    static Transform& Content() { return Find("Content")->transform(); }
    static UI::Image& Background() { return *Find("Background")->GetComponent<UI::Image>(); }
    static Color BlockColor(const char* name) {
        return Find(name)->GetComponent<CategoryContainerType>()->BackgroundColor();
    }
    static void ExpectColor(Color actual, Color expected, const char* what) {
        // The tolerance is about one step of an 8-bit colour channel, 1/255 = 0.0039. Alpha is not
        // compared.
        EXPECT_NEAR(actual.r, expected.r, 0.004f) << what;
        EXPECT_NEAR(actual.g, expected.g, 0.004f) << what;
        EXPECT_NEAR(actual.b, expected.b, 0.004f) << what;
    }
    // Puts the middle of a block at the middle of the screen.
    static void Centre(const char* name, float offset = 0) {
        auto& rect = UI::RectTransform::Of(*Find(name));
        float middle = rect.anchoredPosition().x; // from the content's left edge
        auto position = Content().LocalPosition();
        // With a block's middle at 1500 and an offset of 200 the content goes to -1300, which puts
        // the block 200 right of the screen's middle.
        Content().SetLocalPosition({-middle + offset, position.y, position.z});
    }
};

TEST_F(SubMenuStrip, TheChosenBlockGlidesInFromHalfItsWidthAndThenTheCoverGoes) {
    OpenSubMenu(CategoryType::Dinosaurs);
    robot.StepFrames(1);
    const float before = BlockWidth("Block Animals"); // the only block before it
    const float width = BlockWidth("Block Dinosaurs");
    // With 1000 units before it and a width of 800, the content starts at -960 - 1000 - 400 =
    // -2360, passes -2160 half way and rests at -1960.
    EXPECT_NEAR(Content().LocalPosition().x, -960 - before - width / 2, 0.5f);
    auto* cover = Find("White Cover");
    EXPECT_TRUE(cover->ActiveSelf());

    // One frame of 1/60 second has already run, so this makes exactly 0.6 seconds, half of the
    // glide; the 0.62 that follow end just after it.
    robot.StepSeconds(0.6 - 1.0 / 60);
    EXPECT_NEAR(Content().LocalPosition().x, -960 - before - width / 4, 2) << "half way at half the time";
    EXPECT_TRUE(cover->ActiveSelf());
    robot.StepSeconds(0.62);
    EXPECT_NEAR(Content().LocalPosition().x, -960 - before, 0.01f);
    EXPECT_FALSE(cover->ActiveSelf());
}

TEST_F(SubMenuStrip, WithoutAnActiveBlockOfTheCategoryTheStripStaysAndSoDoesTheCover) {
    OpenSubMenu(CategoryType::Robots);
    // Switched off before the first frame, so the strip finds no active block when it looks for
    // its target.
    Find("Block Robots")->SetActive(false);
    robot.StepSeconds(2);
    EXPECT_NEAR(Content().LocalPosition().x, -960, 0.01f) << "the strip's start, where the scroll view keeps it";
    EXPECT_TRUE(Find("White Cover")->ActiveSelf());
}

TEST_F(SubMenuStrip, TheBackgroundChangesOnlyWhenTheNearestBlockChangesAndANewChangeStopsTheLast) {
    OpenSubMenu(CategoryType::Animals);
    robot.StepFrames(1);
    FindObjectOfType<ScrollTweener>()->_moveTweener.Complete();
    robot.StepSeconds(1.1);
    ExpectColor(Background().color(), BlockColor("Block Animals"), "at rest on the first block");

    Centre("Block Dinosaurs");
    robot.StepSeconds(0.5);
    Color half = Background().color();
    EXPECT_GT(std::abs(half.g - BlockColor("Block Animals").g), 0.01f) << "on its way";
    EXPECT_GT(std::abs(half.g - BlockColor("Block Dinosaurs").g), 0.01f) << "not there yet";
    // At the next check 0.5 + 0.55 = 1.05 seconds have passed. Had this shift restarted the
    // change, it would be only 0.55 seconds old and short of its colour.
    Centre("Block Dinosaurs", 200); // still the nearest: the change runs on
    robot.StepSeconds(0.55);
    ExpectColor(Background().color(), BlockColor("Block Dinosaurs"), "one second after the change began");

    Centre("Block Transport");
    robot.StepSeconds(0.5);
    Centre("Block Robots"); // before the change to Transport is done
    // Long enough for both changes to have run out, so a Transport change still running beside the
    // new one could show in the final colour.
    robot.StepSeconds(1.05);
    ExpectColor(Background().color(), BlockColor("Block Robots"), "the newer change wins");
}

TEST(SubMenuStripNarrow, OnANarrowScreenTheChosenBlockStartsAtTheScreensLeftEdge) {
    Testing::Robot robot(720, 540); // 1440 x 1080 units
    OpenSubMenu(CategoryType::Transport);
    robot.StepFrames(1);
    FindObjectOfType<ScrollTweener>()->_moveTweener.Complete();
    auto width = [](const char* name) { return Find(name)->GetComponent<CategoryContainerType>()->Width(); };
    // Two blocks stand before Transport. Half of this canvas is 720 units, which takes the place
    // of the 960 of the wide screen.
    float before = width("Block Animals") + width("Block Dinosaurs");
    EXPECT_NEAR(Find("Content")->transform().LocalPosition().x, -720 - before, 0.01f);
}

} // namespace
