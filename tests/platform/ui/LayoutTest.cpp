/*
 * Checks layout groups and the content size fitter against positions worked out by hand.
 * LayoutFixture supplies a group of 600 x 200 on a canvas, and the tests add children, run the
 * layout with UiSystem::Prepare or a frame step, and read the result. Placement gives rectangles
 * from the group's lower-left corner with y upward, so a child at the top has the largest y. Later
 * changes to children or settings must be picked up by the next layout, and the last test counts
 * rebuilds to show that idle frames cause none.
 */
#include "UiTestSupport.h"

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"

#include <gtest/gtest.h>

using namespace UiTest;

namespace {

// Lower-left corner and size of `rect` relative to the lower-left corner of `parent`.
Rect Placement(const RectTransform& rect, const RectTransform& parent) {
    // Corner 0 is the lower left and corner 2 the upper right. Working from world corners keeps
    // the result independent of each rectangle's anchors and pivot.
    auto origin = parent.WorldCorners()[0];
    auto corners = rect.WorldCorners();
    return {corners[0].x - origin.x, corners[0].y - origin.y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

struct LayoutFixture : testing::Test {
    void SetUp() override {
        SetScreen(1920, 1080);
        canvas = MakeCanvas();
        group = MakeRect(canvas->sceneObject(), "Group", {600, 200});
    }
    // Starts at 50 x 50, so a height of 40 in a result shows that the group has sized the child.
    // With the default flexible width of -1 the child takes no share of spare room.
    RectTransform* AddChild(const std::string& name, float preferredWidth, float flexibleWidth = -1) {
        auto* child = MakeRect(group->sceneObject(), name, {50, 50});
        auto* element = child->sceneObject().AddComponent<LayoutElement>();
        element->SetPreferredWidth(preferredWidth);
        element->SetPreferredHeight(40);
        element->SetFlexibleWidth(flexibleWidth);
        return child;
    }
    Canvas* canvas = nullptr;
    RectTransform* group = nullptr;
};

} // namespace

TEST_F(LayoutFixture, HorizontalGroupSharesTheRoomByPreferredAndFlexibleSizes) {
    auto* layout = group->sceneObject().AddComponent<HorizontalLayoutGroup>();
    // Left, right, top, bottom. The first child therefore starts at x = 10 and, being 40 high, at
    // y = 200 - 5 - 40 = 155.
    layout->SetPadding({10, 20, 5, 5});
    layout->SetSpacing(10);
    // With forced expansion off, spare room is shared by the flexible widths alone.
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    auto* a = AddChild("A", 100);
    auto* b = AddChild("B", 100, 1);
    auto* c = AddChild("C", 50, 3);
    UiSystem::Prepare();
    // Room 600 - 30 padding - 20 spacing = 550; preferred 250; 300 surplus shared 1:3.
    EXPECT_EQ(Placement(*a, *group), Rect(10, 155, 100, 40));
    // B gets 100 + 300 x 1/4 = 175 and C gets 50 + 300 x 3/4 = 275. C starts at 120 + 175 + 10 =
    // 305 and ends at 580, just before the right padding.
    EXPECT_EQ(Placement(*b, *group), Rect(120, 155, 175, 40));
    EXPECT_EQ(Placement(*c, *group), Rect(305, 155, 275, 40));

    // No flexible children: the row sits by the child alignment.
    b->sceneObject().GetComponent<LayoutElement>()->SetFlexibleWidth(0);
    c->sceneObject().GetComponent<LayoutElement>()->SetFlexibleWidth(0);
    layout->SetChildAlignment(TextAnchor::MiddleRight);
    UiSystem::Prepare();
    // The row is now 250 of preferred widths plus 20 of spacing, 270 in all, and ends at the right
    // padding.
    EXPECT_EQ(Placement(*a, *group).x, 600 - 20 - 270);
    EXPECT_EQ(Placement(*a, *group).y, 80) << "middle of 200 for a 40-high child";
}

TEST_F(LayoutFixture, VerticalGroupWithoutSizeControlPlacesChildrenTopDownAndSkipsInactiveOrIgnored) {
    auto* layout = group->sceneObject().AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(5);
    // With size control off the children keep the sizes they were made with, and the group only
    // moves them.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildAlignment(TextAnchor::UpperCenter);
    auto* a = MakeRect(group->sceneObject(), "A", {100, 30});
    auto* hidden = MakeRect(group->sceneObject(), "Hidden", {100, 30});
    auto* ignored = MakeRect(group->sceneObject(), "Ignored", {80, 80}, {7, 7});
    auto* b = MakeRect(group->sceneObject(), "B", {200, 40});
    hidden->sceneObject().SetActive(false);
    ignored->sceneObject().AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    UiSystem::Prepare();
    // Centred across, A starts at (600 - 100) / 2 = 250. B's lower edge is at 200 - 30 - 5 - 40 =
    // 125, so the two skipped children take up neither height nor spacing.
    EXPECT_EQ(Placement(*a, *group), Rect(250, 170, 100, 30));
    EXPECT_EQ(Placement(*b, *group), Rect(200, 125, 200, 40));
    EXPECT_EQ(ignored->anchoredPosition(), Vector2(7, 7));

    // Switching a child on is noticed before the next layout.
    hidden->sceneObject().SetActive(true);
    Engine::StepFrames(1);
    // The shown child adds its 30 and one more spacing of 5 above B: 125 - 35 = 90.
    EXPECT_EQ(Placement(*b, *group).y, 90);
    // Reordering too.
    b->sceneObject().SetAsFirstSibling();
    Engine::StepFrames(1);
    // B now comes first and touches the top: 200 - 40 = 160.
    EXPECT_EQ(Placement(*b, *group).y, 160);
}

TEST_F(LayoutFixture, GridFillsRowsFromTheChosenCorner) {
    auto* grid = group->sceneObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 10});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(MakeRect(group->sceneObject(), "Cell" + std::to_string(i)));
    }
    UiSystem::Prepare();
    EXPECT_EQ(Placement(*cells[0], *group), Rect(0, 150, 100, 50));
    EXPECT_EQ(Placement(*cells[2], *group), Rect(220, 150, 100, 50));
    // The fourth cell opens the second row: 200 - 50 - 10 - 50 = 90. Two rows and one gap make the
    // preferred height 110.
    EXPECT_EQ(Placement(*cells[3], *group), Rect(0, 90, 100, 50));
    EXPECT_EQ(grid->preferredHeight(), 110);

    grid->SetStartCorner(GridLayoutGroup::Corner::LowerRight);
    UiSystem::Prepare();
    // The block of 3 columns and 2 rows still covers x 0 to 320 and y 90 to 200. Filling it from
    // the lower right puts cell 0 at x = 220 in the bottom row and cell 4 in the middle of the
    // upper row.
    EXPECT_EQ(Placement(*cells[0], *group), Rect(220, 90, 100, 50))
        << "rows flip inside the block, which keeps its alignment";
    EXPECT_EQ(Placement(*cells[4], *group), Rect(110, 150, 100, 50));

    // Flexible: as many columns as fit 600 (5 of 110).
    grid->SetStartCorner(GridLayoutGroup::Corner::UpperLeft);
    grid->SetConstraint(GridLayoutGroup::Constraint::Flexible);
    UiSystem::Prepare();
    // Five columns take 5 x 100 + 4 x 10 = 540, and a sixth would need 650. Cell 4 therefore stays
    // in the first row at 4 x 110 = 440.
    EXPECT_EQ(Placement(*cells[4], *group), Rect(440, 150, 100, 50));
}

TEST_F(LayoutFixture, ContentSizeFitterGrowsTheContentWithItsChildren) {
    // A pivot at the top edge makes the group grow downward, as the content of a list should.
    group->SetPivot({0.5f, 1});
    auto* layout = group->sceneObject().AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(10);
    layout->SetPadding({0, 0, 20, 20});
    auto* fitter = group->sceneObject().AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i) {
        AddChild("Row" + std::to_string(i), 100);
    }
    UiSystem::Prepare();
    // Four rows, three gaps and 40 of padding make 230. Only the height is fitted, so the width
    // stays 600.
    EXPECT_EQ(group->size(), Vector2(600, 4 * 40 + 3 * 10 + 40));
    auto* extra = AddChild("Extra", 100);
    Engine::StepFrames(1);
    EXPECT_EQ(group->size().y, 5 * 40 + 4 * 10 + 40);
    extra->sceneObject().SetActive(false);
    Engine::StepFrames(1);
    EXPECT_EQ(group->size().y, 4 * 40 + 3 * 10 + 40);

    // Switched off, the fitter and the group leave everything as it stands.
    fitter->SetEnabled(false);
    layout->SetEnabled(false);
    // This would call for a height of 280, but with both components off the group stays at 230.
    // Switching them on again is enough to catch up, with no further change to the children.
    extra->sceneObject().SetActive(true);
    Engine::StepFrames(1);
    EXPECT_EQ(group->size().y, 4 * 40 + 3 * 10 + 40);
    layout->SetEnabled(true);
    fitter->SetEnabled(true);
    Engine::StepFrames(1);
    EXPECT_EQ(group->size().y, 5 * 40 + 4 * 10 + 40);
}

TEST_F(LayoutFixture, LayoutRunsOnlyWhenSomethingChanged) {
    group->SetAnchors({0, 0}, {1, 0}); // stretched across the canvas
    group->SetSizeDelta({0, 100});
    group->sceneObject().AddComponent<HorizontalLayoutGroup>();
    auto* a = AddChild("A", 100, 1);
    // Lets the rebuild caused by the setup happen before the count is taken.
    Engine::StepFrames(1);
    auto before = LayoutRebuilder::RebuildCount();
    Engine::StepFrames(10);
    EXPECT_EQ(LayoutRebuilder::RebuildCount(), before) << "nothing changed";

    // Both changes fall between two frames and only mark the layout as out of date, so the next
    // frame does the work once.
    a->sceneObject().GetComponent<LayoutElement>()->SetPreferredWidth(120);
    a->sceneObject().GetComponent<LayoutElement>()->SetMinWidth(10);
    Engine::StepFrames(1);
    EXPECT_EQ(LayoutRebuilder::RebuildCount(), before + 1) << "two changes, one rebuild";

    // A screen change resizes the stretched group: the child follows in the same frame.
    SetScreen(2340, 1080);
    Engine::StepFrames(1);
    // The only child is flexible, so it fills the group and must have the group's new width after
    // a single frame.
    EXPECT_NEAR(a->size().x, group->size().x, 1e-3f);
    EXPECT_GT(group->size().x, 1920);
}
