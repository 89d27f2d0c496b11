// The swipe list: which content each box shows as the ring turns, the glide after a release, the stops of a
// bounded list, the wheel and the step buttons, the arc and the sizes, and what it does with bad settings.

#include "SwipeListTestScene.h"

#include "platform/core/Log.h"
#include "platform/testing/Robot.h"
#include "platform/ui/PointerEventData.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform;
using namespace SwipeListTesting;
using Coloring1::Menu::MainMenu::MenuComponentsListType;
using Coloring1::Menu::MainMenu::SwipeMode;

namespace {

// Each test builds its own list on top of this fixture. The window is half the canvas in each
// direction, so one pixel of pointer movement is two canvas units, and positions given to the
// robot are pixels while box positions are units.
class SwipeListTest : public testing::Test {
protected:
    Testing::Robot robot{960, 540}; // a canvas of 1920 x 1080 units
    // The tests count frames against this number, so it has to match the glide length the
    // simulation uses; the factor test steps 1 + (N - 2) + 1 frames to stop just before the end of
    // a glide and then on it.
    static constexpr int N = 35;    // frames of a glide

    // A whole glide, with a centring slide when there is one.
    void Settle() { robot.StepFrames(3 * N); }
};

// A negative unit move shifts the boxes left and raises the middle content, a positive one does
// the reverse. With ten contents the middle goes 0, then 0 + 2 = 2, then 2 - 4 = -2, which wraps
// to 8; the neighbours wrap in the same way, so 0 stands to the right of 9.
TEST_F(SwipeListTest, ALoopRunsItsContentsThroughTheBoxesInBothDirections) {
    auto list = BuildSwipeList(5, 10);
    robot.StepFrames(1);
    EXPECT_EQ(list.ContentsLeftToRight(), (std::vector<int>{8, 9, 0, 1, 2}));
    EXPECT_EQ(list.boxes[2]->content->text(), "0") << "a box shows its content's text";

    list.simulation->SetUnitMove(-2);
    Settle();
    EXPECT_EQ(list.Middle()->GetCurrentContentID(), 2);
    EXPECT_NEAR(SwipeList::X(*list.Middle()), 0, 0.01f);
    EXPECT_EQ(list.ContentsLeftToRight(), (std::vector<int>{0, 1, 2, 3, 4})) << "3 and 4 came in on the right";

    list.simulation->SetUnitMove(4);
    Settle();
    EXPECT_EQ(list.ContentsLeftToRight(), (std::vector<int>{6, 7, 8, 9, 0})) << "back past 0 to the end";
}

// With four boxes no box starts at x = 0. Boxes 2 and 3 stand half a unit to either side of it, so
// the slide that centres box 2 is half a unit to the right.
TEST_F(SwipeListTest, AnEvenRingStartsInOrderAndCentresTheLowerOfTheTwoMiddleBoxes) {
    auto list = BuildSwipeList(4, 10, [](auto& s) { s.useAlignMiddle = true; });
    robot.StepFrames(1);
    EXPECT_EQ(list.ContentsLeftToRight(), (std::vector<int>{9, 0, 1, 2})) << "box 0 jumped to the right end at start";
    EXPECT_NEAR(list.simulation->FindDeltaPositionToCenter().x, list.simulation->UnitPosition.x / 2, 0.01f)
        << "equal distances: the lower index (box 2, content 0) is the one to centre";
    Settle();
    EXPECT_EQ(list.Middle()->GetCurrentContentID(), 0);
    EXPECT_NEAR(SwipeList::X(*list.Middle()), 0, 0.01f);
}

// Content 0 starts in the middle box, so the two boxes left of it have nothing to show and are
// switched off. That leaves three visible boxes out of five, and ContentsLeftToRight skips the
// others. At the far end the same happens on the right, where nothing follows content 3.
TEST_F(SwipeListTest, AFiniteListStopsAtItsFirstAndLastContent) {
    auto list = BuildSwipeList(5, 4, [](auto& s) { s.listType = MenuComponentsListType::Finite; });
    robot.StepFrames(1);
    EXPECT_EQ(list.simulation->numberOfUpperDisabledBoxes, 2);
    EXPECT_EQ(list.ContentsLeftToRight(), (std::vector<int>{0, 1, 2}));

    list.simulation->SetUnitMove(1); // towards the right: nothing comes before content 0
    Settle();
    EXPECT_EQ(list.Middle()->GetCurrentContentID(), 0);
    EXPECT_NEAR(SwipeList::X(*list.Middle()), 0, 0.01f);

    // Ten units would ask for content 10; the move has to be cut to the three units that bring
    // content 3 to the middle.
    list.simulation->SetUnitMove(-10); // far to the left: it stops at the last content
    Settle();
    EXPECT_EQ(list.Middle()->GetCurrentContentID(), 3);
    EXPECT_NEAR(SwipeList::X(*list.Middle()), 0, 0.01f);
    EXPECT_EQ(list.ContentsLeftToRight(), (std::vector<int>{1, 2, 3}));
}

// Both limits are exclusive: 14 events still count as short and 15 do not, and a distance of
// exactly a third is too little. The sign of the distance plays no part, so a fling works both
// ways. With a half width of 960 units the limit would be 640.
TEST_F(SwipeListTest, ASwipeIsFastOnlyWhenShortInEventsAndLongerThanAThirdOfTheWidth) {
    auto list = BuildSwipeList(5, 10);
    robot.StepFrames(1);
    const float third = 2 * list.simulation->CanvasCenterPointPosition.x / 3;
    struct Case {
        int frames;
        float distance;
        bool fast;
    };
    for (auto c : {Case{14, third + 1, true}, Case{14, -(third + 1), true}, Case{14, third, false},
                   Case{15, 10 * third, false}, Case{1, 0, false}}) {
        EXPECT_EQ(list.simulation->IsFastSliding(c.frames, {c.distance, 0, 0}), c.fast)
            << c.frames << " events over " << c.distance;
    }
}

// Factor 0.2 covers a fifth of the unit in the first frame. Factor 3 acts as 1, so the box arrives
// in one frame and stays there. Factor -2 acts as 0, so the box stands still until the last frame,
// which moves whatever is left. The glide thus ends exactly one unit on for each factor in the
// table.
TEST_F(SwipeListTest, TheShareTravelledPerFrameIsClampedToZeroAndOne) {
    struct Case {
        float factor;
        float afterOneFrame;   // share of the unit moved after the first frame
        float beforeLastFrame; // and just before the last
    };
    // A negative beforeLastFrame means that the value is not checked, as for 0.2, where only the
    // first and the final positions matter.
    for (auto c : {Case{0.2f, 0.2f, -1}, Case{3, 1, 1}, Case{-2, 0, 0}}) {
        auto list = BuildSwipeList(5, 10, [&](auto& s) { s.componentSlidingSpeedFactor = c.factor; });
        robot.StepFrames(1);
        const float unit = list.simulation->UnitPosition.x;
        auto* box = list.boxes[2];
        list.simulation->MoveOneUnitUp();
        robot.StepFrames(1);
        EXPECT_NEAR(SwipeList::X(*box) / unit, c.afterOneFrame, 1e-4f) << "factor " << c.factor;
        // One frame has run already, so this brings the glide to frame 34 of 35.
        robot.StepFrames(N - 2);
        if (c.beforeLastFrame >= 0) {
            EXPECT_NEAR(SwipeList::X(*box) / unit, c.beforeLastFrame, 1e-4f) << "factor " << c.factor;
        }
        robot.StepFrames(1);
        EXPECT_NEAR(SwipeList::X(*box) / unit, 1, 1e-4f) << "the last frame moves the rest, factor " << c.factor;
        // The root is the canvas, so this takes the list and its step buttons away before the next
        // factor builds a new set.
        Destroy(list.root);
        robot.StepFrames(1);
    }
}

// The second wheel step must not replace the distance still to go, or part of the first unit would
// be lost and the list would stop between boxes. It adds a full unit to the remainder and starts
// again at N frames.
TEST_F(SwipeListTest, AWheelStepDuringAGlideAddsAUnitAndRestartsTheCount) {
    auto list = BuildSwipeList(5, 10);
    robot.StepFrames(1);
    const float unit = list.simulation->UnitPosition.x;
    list.simulation->HandleScrollDelta({0, 1});
    robot.StepFrames(5);
    const float left = list.simulation->slidingDistanceLeft.x;
    EXPECT_LT(left, 0);
    list.simulation->HandleScrollDelta({0, 1});
    EXPECT_NEAR(list.simulation->slidingDistanceLeft.x, left - unit, 0.01f);
    EXPECT_EQ(list.simulation->slidingFramesLeft, N);
    Settle();
    EXPECT_EQ(list.Middle()->GetCurrentContentID(), 2) << "two units to the left";
    list.simulation->HandleScrollDelta({0, 0});
    EXPECT_EQ(list.simulation->slidingFramesLeft, 0) << "no wheel turn, no move";
}

// The slow drag goes through 20 steps of 10 pixels, 400 units in all, which is too many events for
// a fling, so only the centring slide follows. The second drag covers 550 pixels, or 1100 units,
// in a handful of events and counts as fast.
TEST_F(SwipeListTest, AFingerMovesTheBoxesByItsOwnMovementAndAFlingGlidesFurther) {
    auto list = BuildSwipeList(5, 10, [](auto& s) { s.useAlignMiddle = true; });
    robot.StepFrames(1);
    auto* box = list.boxes[2];
    // Slow: many small steps, in screen pixels (two canvas units each).
    std::vector<Vector2> slow;
    for (int i = 0; i <= 20; ++i) {
        slow.push_back({480 - 10.0f * static_cast<float>(i), 270});
    }
    robot.Drag(slow);
    EXPECT_LT(SwipeList::X(*box), -300) << "the list follows the finger to the left";
    Settle();
    EXPECT_EQ(list.Middle()->GetCurrentContentID(), 0) << "a slow short drag settles back on the same box";

    robot.Drag({{700, 270}, {600, 270}, {450, 270}, {300, 270}, {150, 270}});
    Settle();
    EXPECT_NEAR(SwipeList::X(*list.Middle()), 0, 0.01f);
    EXPECT_GE(list.Middle()->GetCurrentContentID(), 2) << "a fling runs past the next box";
}

TEST_F(SwipeListTest, InButtonModeDragsMoveNothingButTheWheelAndTheStepButtonsDo) {
    auto list = BuildSwipeList(5, 10, [](auto& s) { s.swipeMode = SwipeMode::Button; });
    robot.StepFrames(1);
    EXPECT_TRUE(list.simulation->componentsMovementButtons[0]->sceneObject().ActiveSelf());
    robot.Drag({{700, 270}, {600, 270}, {450, 270}, {300, 270}});
    Settle();
    EXPECT_EQ(list.Middle()->GetCurrentContentID(), 0);

    list.simulation->componentsMovementButtons[1]->onClick.Invoke(); // one unit down: the next content
    Settle();
    EXPECT_EQ(list.Middle()->GetCurrentContentID(), 1);
    // Two clicks with no frame between them have to add up: from content 1 two units back is -1,
    // which wraps to 9.
    list.simulation->componentsMovementButtons[0]->onClick.Invoke();
    list.simulation->componentsMovementButtons[0]->onClick.Invoke();
    Settle();
    EXPECT_EQ(list.Middle()->GetCurrentContentID(), 9);
    list.simulation->HandleScrollDelta({0, 1});
    Settle();
    EXPECT_EQ(list.Middle()->GetCurrentContentID(), 0);

    auto drag = BuildSwipeList(3, 10); // in Drag mode the step buttons are hidden
    robot.StepFrames(1);
    EXPECT_FALSE(drag.simulation->componentsMovementButtons[0]->sceneObject().ActiveSelf());
}

// The list is built with default settings, so 0.3 of the arc height and a scale of 1.32 are what
// the defaults give at the centre. A change to those defaults has to be followed here.
TEST_F(SwipeListTest, TheCentreBoxStandsHighestAndLargestAndATapReportsItsContent) {
    auto list = BuildSwipeList(5, 10);
    robot.StepFrames(1);
    auto* middle = list.boxes[2];
    const float arc = list.simulation->CanvasCenterPointPosition.y * list.simulation->listCurvature;
    EXPECT_NEAR(middle->transform().LocalPosition().y, 0.3f * arc, 0.01f);
    EXPECT_NEAR(middle->transform().LocalScale().x, 1.32f, 1e-4f);
    EXPECT_LT(list.boxes[1]->transform().LocalPosition().y, middle->transform().LocalPosition().y);
    EXPECT_LT(list.boxes[1]->transform().LocalScale().x, 1.32f);

    std::vector<int> tapped;
    list.simulation->onComponentClick.AddListener([&](int content) { tapped.push_back(content); });
    // The clicks report content indices and not box indices: box 2 holds content 0, and box 4, two
    // places to its right, holds content 2.
    middle->GetComponent<UI::Button>()->onClick.Invoke();
    list.boxes[4]->GetComponent<UI::Button>()->onClick.Invoke();
    EXPECT_EQ(tapped, (std::vector<int>{0, 2}));
}

TEST_F(SwipeListTest, BadSettingsLeaveTheListStillWithAnError) {
    {
        // The capture is set up before the list is built, so an error logged while the list wakes
        // is counted too. A count of one after two frames shows that the error is not repeated per
        // frame.
        LogCapture log;
        auto list = BuildSwipeList(5, 0);
        robot.StepFrames(2);
        EXPECT_EQ(log.Count("has no contents"), 1);
        EXPECT_TRUE(list.ContentsLeftToRight().empty()) << "no box is shown";
        Destroy(list.root);
        robot.StepFrames(1);
    }
    {
        LogCapture log;
        // A gap factor of 0 makes the distance between boxes zero, and dividing by it would give
        // infinite or NaN positions. Wheel, drag and a full settle are all tried, and the boxes
        // must keep finite positions with no glide pending.
        auto list = BuildSwipeList(5, 10, [](auto& s) { s.componentGapFactor = 0; });
        robot.StepFrames(1);
        list.simulation->HandleScrollDelta({0, 1});
        robot.Drag({{700, 270}, {500, 270}, {300, 270}});
        Settle();
        EXPECT_EQ(log.Count("has no box spacing"), 1);
        EXPECT_EQ(list.simulation->slidingFramesLeft, 0);
        for (auto* box : list.boxes) {
            EXPECT_TRUE(std::isfinite(box->transform().LocalPosition().x));
        }
        Destroy(list.root);
        robot.StepFrames(1);
    }
    // With the boxes switched off there is no nearest one to measure from, and the answer must be
    // a zero move.
    auto list = BuildSwipeList(3, 10);
    robot.StepFrames(1);
    for (auto* box : list.boxes) {
        box->sceneObject().SetActive(false);
    }
    EXPECT_EQ(list.simulation->FindDeltaPositionToCenter(), (Vector3{}));
}

} // namespace
