/*
 * Drives a scroll view with synthetic touches, wheel events, tweens and direct setters, and checks
 * where the content ends up and which value changes are reported. The content is 1200 units taller
 * than its viewport, so its y runs from 0 at the top to 1200 at the bottom, while the normalized
 * value runs from 1 down to 0. Touches are queued first and take effect when the engine steps a
 * frame, so each phase needs its own step. The fixture records reported values in a list that
 * tests clear before counting.
 */
#include "UiTestSupport.h"

#include "platform/core/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace UiTest;

namespace {

// A 600 x 400 viewport with a 600 x 1600 content pinned at its top (pivot top), scrolling vertically.
struct ScrollFixture : testing::Test {
    void SetUp() override {
        SetScreen(1920, 1080);
        canvas = MakeCanvas();
        auto* view = MakeGraphic(canvas->sceneObject(), "View", {600, 400});
        scroll = view->sceneObject().AddComponent<ScrollRect>();
        content = MakeRect(view->sceneObject(), "Content", {600, 1600}, {}, {0.5f, 1}, {0.5f, 1});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->onValueChanged.AddListener([this](Vector2 v) { values.push_back(v); });
        // Lets the setup settle, then drops the values it reported, so a test counts changes of
        // its own making.
        Engine::StepFrames(2);
        values.clear();
    }
    float Y() const { return content->anchoredPosition().y; }
    // A drag of `distance` screen pixels upward in `frames` frames (the drag threshold is spent first).
    void DragUp(float distance, int frames, bool release = true) {
        // The middle of the 1920 x 1080 screen, which lies over the view.
        Vector2 start{960, 540};
        Touch(0, PointerPhase::Began, start);
        Engine::StepFrames(1);
        Touch(0, PointerPhase::Moved, start + Vector2{0, 10}, {0, 10});
        Engine::StepFrames(1);
        Vector2 last = start + Vector2{0, 10};
        for (int i = 1; i <= frames; ++i) {
            // Positions are computed from the start rather than summed, so rounding does not build
            // up. With 300 over 10 frames the finger moves 30 a frame and ends at 540 + 10 + 300 =
            // 850.
            Vector2 p = start + Vector2{0, 10 + distance * static_cast<float>(i) / static_cast<float>(frames)};
            Touch(0, PointerPhase::Moved, p, p - last);
            last = p;
            Engine::StepFrames(1);
        }
        // Without a release finger 0 stays down, and the caller has to end the touch itself.
        if (release) {
            Touch(0, PointerPhase::Ended, last);
            Engine::StepFrames(1);
        }
    }
    Canvas* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vector2> values;
};

} // namespace

TEST_F(ScrollFixture, DragMovesTheContentAndInertiaGlidesOnAndDies) {
    DragUp(300, 10, false);
    EXPECT_NEAR(Y(), 300, 0.01f);
    // Ends where DragUp left the finger, so the release adds no movement of its own.
    Touch(0, PointerPhase::Ended, {960, 850});
    Engine::StepFrames(1);
    float released = Y();
    float speed = scroll->velocity().y;
    EXPECT_GT(speed, 1000) << "about 30 units a frame at 60 frames a second";

    Engine::Step(1);
    float afterOne = Y();
    EXPECT_GT(afterOne, released + 300);
    // Velocity falls to decelerationRate of itself in a second.
    EXPECT_NEAR(scroll->velocity().y / speed, scroll->decelerationRate, 0.02f);
    // Long enough for the decaying speed to be cut to exactly zero; the position must then hold
    // still.
    Engine::Step(10);
    EXPECT_EQ(scroll->velocity().y, 0);
    float rest = Y();
    Engine::Step(1);
    EXPECT_EQ(Y(), rest);
    // The glide covers the integral of the decaying speed: v / ln(1 / rate).
    EXPECT_NEAR(rest - released, speed / std::log(1 / scroll->decelerationRate), speed * 0.02f);
    // Content resting at y = 600, for example, would report 1 - 600 / 1200 = 0.5.
    EXPECT_NEAR(values.back().y, 1 - rest / 1200, 1e-3f) << "1 at the top, 0 at the bottom";

    // A glide that would pass the end stops there (elastic: springs back to it).
    DragUp(600, 6);
    Engine::Step(5);
    EXPECT_NEAR(Y(), 1200, 0.5f);
    EXPECT_NEAR(values.back().y, 0, 1e-3f);
}

TEST_F(ScrollFixture, ElasticResistsPastTheEdgeAndSpringsBack) {
    // Dragging down from the top: past the edge from the first pixel.
    Vector2 start{960, 540};
    Touch(0, PointerPhase::Began, start);
    Engine::StepFrames(1);
    Touch(0, PointerPhase::Moved, start - Vector2{0, 10}, {0, -10});
    Engine::StepFrames(1);
    Touch(0, PointerPhase::Moved, start - Vector2{0, 210}, {0, -200});
    Engine::StepFrames(1);
    float pulled = Y();
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -200) << "rubber band: less than the finger";
    // The first 10 pixels go to the threshold, leaving 200 of overshoot against a view 400 high.
    // The sign is negative because the content is pulled down from its top position.
    EXPECT_NEAR(pulled, -ScrollRect::RubberDelta(200, 400), 0.5f);
    Touch(0, PointerPhase::Ended, start - Vector2{0, 210});
    Engine::StepFrames(1);
    Engine::Step(0.5);
    EXPECT_NEAR(Y(), 0, 0.5f);
    EXPECT_EQ(scroll->velocity().y, 0);
}

TEST_F(ScrollFixture, ClampedNeverLeavesTheBoundsAndUnrestrictedGoesAnywhere) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Vector2 start{960, 540};
    Touch(0, PointerPhase::Began, start);
    Engine::StepFrames(1);
    Touch(0, PointerPhase::Moved, start - Vector2{0, 10}, {0, -10});
    Engine::StepFrames(1);
    Touch(0, PointerPhase::Moved, start - Vector2{0, 200}, {0, -190});
    Engine::StepFrames(1);
    EXPECT_EQ(Y(), 0);
    // The delta spans the whole jump from 200 below the start to 2000 above it. That is far past
    // the range, so y must stop at 1600 - 400 = 1200.
    Touch(0, PointerPhase::Moved, start + Vector2{0, 2000}, {0, 2200});
    Engine::StepFrames(1);
    EXPECT_EQ(Y(), 1200);
    Touch(0, PointerPhase::Ended, start + Vector2{0, 2000});
    Engine::StepFrames(1);

    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    // Clears any speed left by the drag, so the glide below comes from the velocity set next.
    // Undamped, 600 a second would add 300 in half a second; decay makes it less, hence the bound
    // of 1300.
    scroll->StopMovement();
    scroll->SetVelocity({0, 600});
    Engine::Step(0.5);
    EXPECT_GT(Y(), 1300);
}

TEST_F(ScrollFixture, ValueChangesForEveryMoverAndNormalizedPosition) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Y(), 600, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
    Engine::StepFrames(1);
    // One jump gives one report, however far the content went.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0].y, 0.5f, 1e-4f);

    // A tween of the content's world position also counts.
    values.clear();
    TransformTweens::MoveY(content->transform(), content->transform().Position().y + 100, 0.2f);
    Engine::Step(0.3);
    // A 0.2 second tween spans about 12 frames at 60 a second, so a report per moving frame easily
    // passes 5.
    EXPECT_GE(values.size(), 5u);
    EXPECT_NEAR(Y(), 700, 0.01f);
    values.clear();
    Engine::Step(0.5);
    EXPECT_TRUE(values.empty()) << "nothing moved";
}

TEST_F(ScrollFixture, SwitchingTheAxisOffAtRunTimeStopsItsMovement) {
    DragUp(300, 10, false);
    // Switched off while the finger is still down, so both the running drag and the speed it has
    // built up must be dropped.
    scroll->SetVertical(false);
    float held = Y();
    Touch(0, PointerPhase::Moved, {960, 1000}, {0, 150});
    Engine::StepFrames(1);
    EXPECT_EQ(Y(), held);
    Touch(0, PointerPhase::Ended, {960, 1000});
    Engine::StepFrames(1);
    Engine::Step(0.5);
    EXPECT_EQ(Y(), held) << "no inertia on a locked axis";
    scroll->SetVertical(true);
    Engine::Step(0.5);
    EXPECT_EQ(Y(), held) << "and none stored for later";
}

TEST_F(ScrollFixture, WheelAwayFromTheUserShowsWhatIsAbove) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    EventSystem::current().QueueScroll({{960, 540}, {0, 1}});
    Engine::StepFrames(1);
    // A smaller y brings content from above into view, so a positive wheel step subtracts.
    EXPECT_NEAR(Y(), 600 - scroll->scrollSensitivity, 0.01f);
}

// A subclass in the way the snapping strips use it: its own end of drag after the base's.
namespace {
class SnappingScroll : public ScrollRect {
public:
    int ends = 0;
    void OnEndDrag(PointerEventData& data) override {
        ScrollRect::OnEndDrag(data);
        // Must follow the base call, so that no release speed is left once the drag has ended.
        StopMovement();
        ++ends;
    }
};
} // namespace

TEST(ScrollRectSubclass, OverridesRunInPlaceOfTheBase) {
    SetScreen(1920, 1080);
    Canvas* canvas = MakeCanvas();
    auto* view = MakeGraphic(canvas->sceneObject(), "View", {600, 400});
    auto* scroll = view->sceneObject().AddComponent<SnappingScroll>();
    auto* content = MakeRect(view->sceneObject(), "Content", {600, 1600}, {}, {0.5f, 1}, {0.5f, 1});
    scroll->SetContent(content);
    // Without the override's stop, this 300 pixel swipe would leave the content gliding and the
    // position check below would fail.
    Swipe({960, 540}, {960, 840}, 6);
    EXPECT_EQ(scroll->ends, 1);
    float held = content->anchoredPosition().y;
    Engine::Step(0.5);
    EXPECT_EQ(content->anchoredPosition().y, held);
}
