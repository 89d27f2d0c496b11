// The input field's caret on screen, and the robot's UI gestures.

#include "UiTestSupport.h"

#include "platform/testing/Robot.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputCaret.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"

#include <gtest/gtest.h>

using namespace UiTest;

namespace {

struct DropTarget : Component, IDropHandler {
    int drops = 0;
    void OnDrop(PointerEventData&) override { ++drops; }
};

struct DragSource : Component, IBeginDragHandler, IDragHandler {
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData&) override {}
};

struct RobotUiFixture : testing::Test {
    void SetUp() override { canvas = MakePixelCanvas(); }
    void TearDown() override { Engine::Reset(); }
    Testing::Robot robot{320, 160};
    Canvas* canvas = nullptr;
};

} // namespace

TEST_F(RobotUiFixture, TheCaretIsDrawnWhereItIsAndATapOnAFocusedFieldMovesIt) {
    auto* box = MakeGraphic(canvas->sceneObject(), "Field", {300, 60});
    box->SetColor(Color::White());
    auto* label = MakeGraphic<Text>(box->sceneObject(), "Text", {280, 50});
    label->SetColor(Color::Black());
    label->SetAlignment(TextAnchor::MiddleLeft);
    auto* field = box->sceneObject().AddComponent<InputField>();
    field->SetTextComponent(label);
    field->caretBlinkRate = 0; // steady, for the pixels
    field->SetText("crayons");
    robot.TapUi("Field");
    ASSERT_TRUE(field->isFocused());
    field->SetCaretPosition(7);
    robot.StepFrames(1);
    // The caret sits at the end of the word: a dark column right of the last letter's left edge.
    float endX = label->CaretX(7);
    float startX = label->CaretX(0);
    EXPECT_GT(endX, startX + 40);
    Vector2 centre = ScreenOf(*canvas, {});
    auto caretPixel = robot.ReadPixel(static_cast<int>(centre.x + endX), static_cast<int>(centre.y));
    EXPECT_LT(caretPixel.r, 100);
    field->DeactivateInputField();
    robot.StepFrames(1);
    EXPECT_GT(robot.ReadPixel(static_cast<int>(centre.x + endX), static_cast<int>(centre.y)).r, 200);
    robot.TapUi("Field");

    // A tap near the start of the word puts the caret there.
    robot.Tap({centre.x + startX + 1, centre.y});
    EXPECT_EQ(field->caretPosition(), 0);
    field->SetSelection(0, 3);
    robot.StepFrames(1);
    auto selected = robot.ReadPixel(static_cast<int>(centre.x + label->CaretX(1)), static_cast<int>(centre.y + 20));
    EXPECT_GT(selected.b, selected.r); // the selection's blue over the letters
}

TEST_F(RobotUiFixture, TheRobotTapsAndDragsUiObjectsByNameOrPathAndFindsVisibleTexts) {
    auto* panel = MakeRect(canvas->sceneObject(), "Panel", {300, 140});
    auto* ok = MakeGraphic(panel->sceneObject(), "Ok", {60, 40}, {-100, 0});
    auto* button = ok->sceneObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Another object of the same name elsewhere: the path picks the one in the panel.
    MakeGraphic(canvas->sceneObject(), "Ok", {20, 20}, {140, 60});
    EXPECT_TRUE(robot.TapUi("Panel/Ok"));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(robot.TapUi("Panel/Missing"));

    auto* source = MakeGraphic(panel->sceneObject(), "Crayon", {40, 40}, {0, 0});
    source->sceneObject().AddComponent<DragSource>();
    auto* target = MakeGraphic(panel->sceneObject(), "Page", {60, 60}, {100, 0});
    auto* drop = target->sceneObject().AddComponent<DropTarget>();
    EXPECT_TRUE(robot.DragUi("Crayon", "Page"));
    EXPECT_EQ(drop->drops, 1);

    // A text scrolled out of a masked viewport is not visible; one inside is.
    auto* viewport = MakeRect(canvas->sceneObject(), "Viewport", {100, 40}, {0, -60});
    viewport->sceneObject().AddComponent<Mask>();
    auto* inside = MakeGraphic<Text>(viewport->sceneObject(), "In", {100, 30}, {0, 0});
    inside->SetText("Hello sun");
    auto* outside = MakeGraphic<Text>(viewport->sceneObject(), "Out", {100, 30}, {0, 200});
    outside->SetText("Hidden moon");
    EXPECT_TRUE(robot.FindVisibleText("sun"));
    EXPECT_FALSE(robot.FindVisibleText("moon"));
    inside->CrossFadeAlpha(0, 0, true);
    EXPECT_FALSE(robot.FindVisibleText("sun"));

    // Text meshes (the curved titles) count as text too, masked the same way.
    auto* title = MakeRect(viewport->sceneObject(), "Title", {100, 30}, {0, 0});
    title->sceneObject().AddComponent<TextMesh>()->SetText("Curved star");
    auto* hiddenTitle = MakeRect(viewport->sceneObject(), "Hidden Title", {100, 30}, {0, 200});
    hiddenTitle->sceneObject().AddComponent<TextMesh>()->SetText("Curved comet");
    EXPECT_TRUE(robot.FindVisibleText("star"));
    EXPECT_FALSE(robot.FindVisibleText("comet"));
}
