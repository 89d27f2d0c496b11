/*
 * Checks how anchors, pivot, size delta and anchored position turn into world corners, sizes and
 * hit areas, using children of a 400 x 200 parent whose edges lie at x = -200 and 200, y = -100
 * and 100. Expected values can be worked out by hand from those edges. The tests set values on a
 * child, then read its corners, size or anchored position back, or ask whether it contains a world
 * point. The link to the transform runs both ways: rect values place it, and moving it rewrites
 * the anchored position.
 */
#include "UiTestSupport.h"

#include "platform/core/Transform.h"

#include <gtest/gtest.h>

using namespace UiTest;

namespace {

// A 400 x 200 parent centred at the world origin, unscaled.
SceneObject* MakeParent() {
    // Position and pivot stay at their defaults, and the expected corners rely on that: half of
    // the size lies on either side of the origin.
    auto* parent = SceneObject::Create("Parent");
    auto& rect = RectTransform::Of(*parent);
    rect.SetSizeDelta({400, 200});
    return parent;
}

void ExpectNear(Vector3 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

} // namespace

TEST(RectTransform, AnchorsPivotSizeAndPositionPlaceTheCorners) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Vector2 lowerLeft, upperRight; // world corners inside the 400 x 200 parent centred at 0
    };
    // Size is the anchor span plus sizeDelta, and the pivot lands at anchoredPosition from the
    // point lying at the pivot's fraction between the anchors. In the right-pivot row the width is
    // 400 - 100 = 300 and the reference point is x = 200, so the edges fall at -100 and 200.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25}, {50, 25}},
        {"lower-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {10, 20}, {10, 20}, {110, 70}},
        {"top-right anchor", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-5, -5}, {95, 45}, {195, 95}},
        {"stretch both", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {-190, -95}, {190, 95}},
        {"stretch x, bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 10}, {-200, -90}, {200, -50}},
        // Stretched anchors with an off-centre pivot: the reference point moves with the pivot.
        {"stretch x, pivot right", {0, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-100, 20}, {0, 0}, {-100, -10}, {200, 10}},
        {"anchors apart", {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {0, 0}, {0, 0}, {-100, -50}, {100, 50}},
    };
    for (const auto& c : cases) {
        auto* parent = MakeParent();
        auto& rect = RectTransform::Of(*SceneObject::Create(c.name, parent));
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchoredPosition);
        // Corner 0 is the lower left and corner 2 the upper right, which together settle an
        // unrotated rectangle.
        auto corners = rect.WorldCorners();
        ExpectNear(corners[0], c.lowerLeft, c.name);
        ExpectNear(corners[2], c.upperRight, c.name);
        EXPECT_EQ(rect.anchoredPosition(), c.anchoredPosition) << c.name;
    }
}

TEST(RectTransform, ParentResizeKeepsAnchoredPositionsAndStretchesChildren) {
    auto* parent = MakeParent();
    auto& corner = RectTransform::Of(*SceneObject::Create("Corner", parent));
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetSizeDelta({20, 20});
    corner.SetAnchoredPosition({-10, -10});
    auto& fill = RectTransform::Of(*SceneObject::Create("Fill", parent));
    fill.SetAnchors({0, 0}, {1, 1});
    fill.SetSizeDelta({0, 0});

    // The parent grows about its centre, so its upper-right corner goes from (200, 100) to (400,
    // 200). The child's centre then sits at (390, 190), and its half size of 10 takes its own
    // corner to (400, 200).
    RectTransform::Of(*parent).SetSizeDelta({800, 400});
    ExpectNear(corner.WorldCorners()[2], {400, 200}, "corner follows the upper-right edge");
    EXPECT_EQ(corner.anchoredPosition(), Vector2(-10, -10));
    EXPECT_EQ(fill.size(), Vector2(800, 400));
}

TEST(RectTransform, TransformMovesAndTweensAreTakenAsTheAnchoredPosition) {
    auto* parent = MakeParent();
    auto& rect = RectTransform::Of(*SceneObject::Create("Moved", parent));
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetAnchoredPosition({30, 40});
    EXPECT_NEAR(rect.transform().Position().x, -170, 1e-3f);

    // The anchor is the parent's lower-left corner at (-200, -100), so world (0, 0) reads back as
    // (200, 100).
    rect.transform().SetPosition({0, 0, 5});
    EXPECT_EQ(rect.anchoredPosition(), Vector2(200, 100));
    EXPECT_EQ(rect.transform().LocalPosition().z, 5) << "z is the transform's own";

    // Adding a rect transform to an object already placed keeps where it is.
    auto* placed = SceneObject::Create("Placed", parent);
    placed->transform().SetLocalPosition({12, 34, 0});
    // The two positions agree because the new rect's anchors meet at the parent's centre, where
    // local coordinates start too.
    EXPECT_EQ(RectTransform::Of(*placed).anchoredPosition(), Vector2(12, 34));
}

TEST(RectTransform, OffsetsAndEdgeInsets) {
    auto* parent = MakeParent();
    auto& rect = RectTransform::Of(*SceneObject::Create("Child", parent));
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    // Offsets are measured from the anchored edges: 400 - 10 - 30 = 360 and 200 - 20 - 40 = 140.
    EXPECT_EQ(rect.size(), Vector2(360, 140));
    ExpectNear(rect.WorldCorners()[0], {-190, -80}, "offset min");
    ExpectNear(rect.WorldCorners()[2], {170, 60}, "offset max");

    // A top inset changes y alone: the upper edge goes to 100 - 15 = 85 and the lower to 85 - 50 =
    // 35, while x keeps its -190 to 170.
    rect.SetInsetAndSizeFromParentEdge(Edge::Top, 15, 50);
    ExpectNear(rect.WorldCorners()[2], {170, 85}, "top inset");
    ExpectNear(rect.WorldCorners()[0], {-190, 35}, "top inset size");
    rect.SetInsetAndSizeFromParentEdge(Edge::Left, 5, 60);
    ExpectNear(rect.WorldCorners()[0], {-195, 35}, "left inset");
    EXPECT_NEAR(rect.size().x, 60, 1e-4f);
}

TEST(RectTransform, HitTestFollowsRotationAndScale) {
    auto* parent = MakeParent();
    auto& rect = RectTransform::Of(*SceneObject::Create("Bar", parent));
    rect.SetSizeDelta({200, 20}); // a thin horizontal bar
    struct Case {
        const char* name;
        float degrees;
        float scale;
        Vector2 point;
        bool hit;
    };
    const Case cases[] = {
        {"flat, on the bar's end", 0, 1, {95, 0}, true},
        {"flat, above", 0, 1, {0, 15}, false},
        {"turned 90, end now above", 90, 1, {0, 95}, true},
        {"turned 90, old end missed", 90, 1, {95, 0}, false},
        {"turned 45, along the diagonal", 45, 1, {60, 60}, true},
        {"turned 45, off the diagonal", 45, 1, {60, -60}, false},
        {"scaled 2, beyond the unscaled end", 0, 2, {190, 0}, true},
        {"scaled 0.5, inside the unscaled end", 0, 0.5f, {60, 0}, false},
        {"scaled 0: nothing", 0, 0, {0, 0}, false},
    };
    // The cases share one rect, so rotation and scale are both set on every pass and nothing
    // carries over from the row before.
    for (const auto& c : cases) {
        rect.transform().SetLocalEulerAngles({0, 0, c.degrees});
        rect.transform().SetLocalScale({c.scale, c.scale, 1});
        EXPECT_EQ(rect.ContainsWorldPoint(c.point), c.hit) << c.name;
    }
    // Turned edge-on about y: no hit anywhere.
    rect.transform().SetLocalScale({1, 1, 1});
    rect.transform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(rect.ContainsWorldPoint({0, 0}));
    // Tilted about y by 60 degrees: the bar looks half as long.
    rect.transform().SetLocalEulerAngles({0, 60, 0});
    // The cosine of 60 degrees is 0.5, so the half length of 100 appears as 50: x = 45 falls
    // inside and x = 60 outside.
    EXPECT_TRUE(rect.ContainsWorldPoint({45, 0}));
    EXPECT_FALSE(rect.ContainsWorldPoint({60, 0}));
}
