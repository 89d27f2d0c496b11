/*
 * Checks how a canvas maps its units to screen pixels and how raycasts order the graphics under a
 * point. Each test sets a screen size, builds canvases with the helpers, and calls
 * UiSystem::Prepare before the first measurement or hit test. Points are screen pixels with y
 * growing upward, so (0, 0) is the lower left corner. The expected scale factors are all worked
 * out against a 1920 x 1080 reference.
 */
#include "UiTestSupport.h"

#include "platform/core/Transform.h"
#include "platform/ui/GraphicRaycaster.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace UiTest;

TEST(CanvasScaler, FactorAndCanvasSizeAtSeveralScreens) {
    struct Case {
        float width, height, match;
        CanvasScaler::ScreenMatchMode mode;
        float factor;
    };
    using M = CanvasScaler::ScreenMatchMode;
    // Matching blends the two screen-to-reference ratios geometrically: at 2340 x 1080 they are
    // 1.21875 and 1, so a match of 0.5 gives about 1.104. Expand takes the smaller ratio and
    // Shrink the larger: at 1024 x 768 that is 0.533 against 0.711.
    const Case cases[] = {
        {1920, 1080, 0, M::MatchWidthOrHeight, 1},
        {3840, 2160, 0.5f, M::MatchWidthOrHeight, 2},
        {2340, 1080, 1, M::MatchWidthOrHeight, 1},                            // wide phone matched on height
        {2340, 1080, 0, M::MatchWidthOrHeight, 2340.0f / 1920},               // matched on width
        {2340, 1080, 0.5f, M::MatchWidthOrHeight, std::sqrt(2340.0f / 1920)}, // geometric mean
        {1024, 768, 0.5f, M::Expand, 1024.0f / 1920},                         // whole reference visible
        {1024, 768, 0.5f, M::Shrink, 768.0f / 1080},
        {1080, 1920, 1, M::MatchWidthOrHeight, 1920.0f / 1080}, // portrait
    };
    for (const auto& c : cases) {
        SetScreen(c.width, c.height);
        Canvas* canvas = MakeCanvas();
        auto* scaler = canvas->GetComponent<CanvasScaler>();
        scaler->matchWidthOrHeight = c.match;
        scaler->screenMatchMode = c.mode;
        UiSystem::Prepare();
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f) << c.width << "x" << c.height;
        Vector2 size = canvas->rectTransform().size();
        // Canvas size times factor must give back the screen in pixels. At 2340 x 1080 matched on
        // width, the canvas is 1920 x about 886 units.
        EXPECT_NEAR(size.x * c.factor, c.width, 0.01f);
        EXPECT_NEAR(size.y * c.factor, c.height, 0.01f);
        // The canvas' upper-right corner is the screen's.
        auto corner = canvas->rectTransform().WorldCorners()[2];
        EXPECT_NEAR(corner.x, c.width, 0.01f);
        EXPECT_NEAR(corner.y, c.height, 0.01f);
        // The canvas goes away and a frame passes before the next case builds its own.
        Destroy(&canvas->sceneObject());
        Engine::StepFrames(1);
    }
}

TEST(Canvas, WindowResizeMovesAnchoredElementsWithTheScreen) {
    SetScreen(1920, 1080);
    Canvas* canvas = MakeCanvas("Canvas", 1);
    // A button 50 units in from the upper-right corner.
    auto* button = MakeGraphic(canvas->sceneObject(), "Corner", {100, 100});
    // With both anchors on the parent's upper-right corner, the position is an offset from that
    // corner. At factor 1 the button covers x 1820 to 1920 and y 980 to 1080, and the probe below
    // is its centre.
    button->rectTransform().SetAnchors({1, 1}, {1, 1});
    button->rectTransform().SetAnchoredPosition({-50, -50});
    UiSystem::Prepare();
    EXPECT_TRUE(EventSystem::IsScreenPointOverRaycastTarget({1870, 1030}));

    // Matched on height, the factor stays 1 while the right edge moves 420 pixels. The button now
    // starts at x 2240, so its old centre misses and 2340 - 50 = 2290 hits.
    SetScreen(2340, 1080);
    Engine::StepFrames(1);
    EXPECT_FALSE(EventSystem::IsScreenPointOverRaycastTarget({1870, 1030}));
    EXPECT_TRUE(EventSystem::IsScreenPointOverRaycastTarget({2290, 1030}));

    // At factor 2 the button covers x 3640 to 3840 and y 1960 to 2160, so (3600, 1900) lies just
    // outside.
    SetScreen(3840, 2160); // twice the pixels: twice the distance in pixels
    Engine::StepFrames(1);
    EXPECT_TRUE(EventSystem::IsScreenPointOverRaycastTarget({3740, 2060}));
    EXPECT_FALSE(EventSystem::IsScreenPointOverRaycastTarget({3600, 1900}));
}

TEST(Canvas, RaycastOrderFollowsSortingThenDrawingOrderAndSkipsSwitchedOffCanvases) {
    SetScreen(1920, 1080);
    Canvas* back = MakeCanvas("Back", 0.5f, 5);
    Canvas* front = MakeCanvas("Front", 0.5f, 10);
    auto* lower = MakeGraphic(back->sceneObject(), "Lower", {400, 400});
    auto* upper = MakeGraphic(back->sceneObject(), "Upper", {200, 200});
    auto* popup = MakeGraphic(front->sceneObject(), "Popup", {100, 100});
    Vector2 centre{960, 540};
    UiSystem::Prepare();

    std::vector<RaycastResult> hits;
    GraphicRaycaster::RaycastAll(centre, hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].graphic.Get(), popup);
    // Within one canvas the later sibling is drawn on top, so it comes first in the hits.
    EXPECT_EQ(hits[1].graphic.Get(), upper);
    EXPECT_EQ(hits[2].graphic.Get(), lower);

    // The new order applies to the very next raycast, with no Prepare or frame in between.
    front->SetSortingOrder(0);
    GraphicRaycaster::RaycastAll(centre, hits);
    EXPECT_EQ(hits[0].graphic.Get(), upper) << "a lower sorting order goes below";

    upper->SetRaycastTarget(false);
    // Switching off the canvas also removes Lower, which is still a raycast target itself. Popup
    // remains, even though its canvas now has the lower sorting order.
    back->SetEnabled(false);
    GraphicRaycaster::RaycastAll(centre, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].graphic.Get(), popup);

    back->SetEnabled(true);
    lower->sceneObject().SetAsLastSibling();
    GraphicRaycaster::RaycastAll(centre, hits);
    EXPECT_EQ(hits[0].graphic.Get(), lower) << "the last sibling is drawn on top";
}

TEST(Canvas, NestedCanvasWithOverrideSortingGoesToItsOwnPlace) {
    SetScreen(1920, 1080);
    Canvas* main = MakeCanvas("Main", 0.5f, 0);
    Canvas* other = MakeCanvas("Other", 0.5f, 5);
    auto* otherImage = MakeGraphic(other->sceneObject(), "OtherImage", {300, 300});
    auto* nestedObject = MakeRect(main->sceneObject(), "Nested", {200, 200});
    auto* nested = nestedObject->sceneObject().AddComponent<Canvas>();
    auto* nestedImage = MakeGraphic(nestedObject->sceneObject(), "NestedImage", {200, 200});
    UiSystem::Prepare();
    // Until it overrides sorting, the nested canvas keeps its parent's place: order 0, below Other
    // at 5. With the override its own order of 8 puts it on top.
    EXPECT_EQ(GraphicRaycaster::RaycastFirst({960, 540}).graphic.Get(), otherImage);
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(8);
    EXPECT_EQ(GraphicRaycaster::RaycastFirst({960, 540}).graphic.Get(), nestedImage);
    EXPECT_EQ(nested->scaleFactor(), main->scaleFactor());
}
