/*
 * Plays a finger on a 256 by 256 screen against a painting page and checks the events, layer
 * pixels and undo steps that come out. The fixture builds camera, page and canvas rig anew for
 * each test and logs the stroke events in order, so a test moves the robot's finger and then reads
 * the log and the layer. Drag and Tap run whole gestures; where the frame in which a touch arrives
 * matters, the tests step frames by hand. Small brush nodes put into the ink pen look at a stroke
 * from the inside.
 */
#include "platform/paint/CanvasInput.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/paint/BrushNodes.h"
#include "platform/paint/Brushes.h"
#include "platform/paint/CanvasController.h"
#include "platform/paint/LayerTexture.h"
#include "platform/paint/LineConfig.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/testing/Robot.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include "PaintTestCanvas.h"
#include "PaintTestPages.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Platform;
using namespace Platform::Paint;
using Platform::Testing::Robot;

namespace {

// The screen shows the 256 canvas one pixel per unit, centred: canvas position = screen point - (128, 128).
class CanvasInputTest : public testing::Test {
protected:
    void SetUp() override {
        auto* cameraObject = SceneObject::Create("Main Camera");
        cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
        cameraObject->transform().SetPosition({0, 0, -10});
        // Half the height of the view: 2 * 128 units on the robot's 256 pixel rows give the scale
        // of one pixel per unit that the expected positions rest on.
        cameraObject->AddComponent<Camera>()->orthographicSize = 128;
        auto page = std::make_shared<BlankPageConfig>();
        std::string error;
        page->Parse(nlohmann::json::parse(R"({"kind":"water","uniqueId":"input","canvas":[256,256]})"), error);
        auto rig = PaintTest::MakeCanvasRig(page);
        controller = rig.controller;
        line = rig.line;
        input = rig.input;
        line->SetBrush(Brushes::InkPen(), 1);
        line->SetColor({0, 0, 0, 1});
        input->OnDrawStart.AddListener([this](Vector2 p) { events.push_back({'S', p}); });
        input->OnDrawing.AddListener([this](Vector2 p) { events.push_back({'D', p}); });
        input->OnDrawEnd.AddListener([this](Vector2 p) { events.push_back({'E', p}); });
    }
    void TearDown() override {
        // The controller saves as the scene goes; let that finish inside this test's folder.
        Engine::Reset();
        // Has to come after Reset, which is what sets off the last saves; waiting before it would
        // let them run on into the next test.
        PictureSaver::WaitIdle();
    }

    // Column and row count from the lower left like the robot's screen points, so the paint of a
    // finger at (28, 128) is looked up at AlphaAt(28, 128), while its event carries (-100, 0).
    std::uint8_t AlphaAt(int column, int row) const {
        return PaintTest::Alpha(controller->canvas()->layer().Pixel(column, row));
    }

    // Made together with the fixture, so the screen has its size before SetUp builds the camera
    // and the canvas.
    Robot robot{256, 256};
    CanvasController* controller = nullptr;
    LineConfig* line = nullptr;
    CanvasInput* input = nullptr;
    // The events in the order they were raised: 'S' for start, 'D' for drawing, 'E' for end, with
    // the canvas position each one carried.
    std::vector<std::pair<char, Vector2>> events;
};

} // namespace

TEST_F(CanvasInputTest, ADragRaisesStartDrawingAndEndInCanvasUnits) {
    // Four points make five events: S at the first point, D at each of the other three, and E,
    // which repeats the last position. In canvas units the drag runs from x = 28 - 128 = -100 to
    // 178 - 128 = 50.
    robot.Drag({{28, 128}, {78, 128}, {128, 148}, {178, 128}});
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].first, 'S');
    EXPECT_NEAR(events[0].second.x, -100, 0.01);
    EXPECT_NEAR(events[0].second.y, 0, 0.01);
    EXPECT_EQ(events[1].first, 'D');
    EXPECT_EQ(events[3].first, 'D');
    EXPECT_NEAR(events[3].second.x, 50, 0.01);
    EXPECT_EQ(events[4].first, 'E');
    EXPECT_NEAR(events[4].second.x, 50, 0.01);
    // The stroke is on the layer and in its texture, from the first point to the last.
    EXPECT_EQ(AlphaAt(28, 128), 255);
    // On the straight line from (78, 128) to (128, 148), column 100 gives row 128 + 22 * 20 / 50 =
    // 136.8, so this pixel is on the sloped part of the stroke.
    EXPECT_EQ(AlphaAt(100, 137), 255);
    EXPECT_EQ(AlphaAt(178, 128), 255);
    // Reads the screen and not the layer, so black ink shows here only if the painted tiles also
    // reached the texture that is drawn.
    Color32 shown = robot.ReadPixel(178, 128);
    EXPECT_LT(shown.r, 40);
}

// The finger lifts away from where the last frame saw it: the stroke still reaches the lift, once, with the
// pressure it had (a lift reports none). A lift where it last moved adds no point.
TEST_F(CanvasInputTest, AStrokeReachesTheFingerLiftedElsewhere) {
    // Copies the stroke's base points when the stroke ends, so they can be checked after the
    // finger is gone. One probe serves all the cases, since each stroke's end overwrites the
    // points of the one before.
    struct PointProbe : BrushNode {
        std::vector<StrokePoint> points;
        const char* TypeName() const override { return "PointProbe"; }
        bool Process(StrokeContext&) override { return true; }
        void OnStrokeEnd(StrokeContext& stroke) override { points = stroke.basePoints; }
    };
    auto probe = std::make_shared<PointProbe>();
    auto brush = Brushes::InkPen();
    brush->InsertAfter("Interpolation", probe);
    line->SetBrush(brush, 1);

    struct Case {
        const char* what;
        std::vector<Vector2> moves; // after the touch down at (28, 128)
        Vector2 lift;
        // The base points expected: the touch down, each move, and the lift if it is somewhere
        // new. The first case counts 28, 78 and 178; the last has the same three, because its lift
        // repeats the last move.
        std::size_t points;
    };
    const Case cases[] = {
        {"moved, then lifted further on", {{78, 128}}, {178, 128}, 3},
        {"lifted in the frame after the touch down", {}, {178, 128}, 2},
        {"lifted where it last moved", {{78, 128}, {178, 128}}, {178, 128}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Layer and log start empty in each case; paint left by the case before would satisfy the
        // alpha checks below.
        controller->Clear();
        events.clear();
        robot.TouchDown({28, 128}, 0.6f);
        robot.StepFrames(1);
        for (Vector2 move : c.moves) {
            robot.TouchMove(move, 0.6f);
            robot.StepFrames(1);
        }
        robot.TouchUp(c.lift);
        robot.StepFrames(1);

        ASSERT_EQ(probe->points.size(), c.points);
        EXPECT_NEAR(probe->points.back().position.x, 50, 0.01);
        EXPECT_EQ(probe->points.back().pressure, probe->points.front().pressure);
        // The first point is reported as S and the others as D, so three points mean two D events.
        // A lift reported twice would show up here.
        EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const auto& e) { return e.first == 'D'; }),
                  static_cast<long>(c.points) - 1);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().first, 'E');
        EXPECT_NEAR(events.back().second.x, 50, 0.01);
        EXPECT_EQ(AlphaAt(130, 128), 255) << "the last segment is painted";
        EXPECT_EQ(AlphaAt(176, 128), 255);
    }
}

// A finger that goes down and moves before the next frame: the frame sees it began where it is now, and the
// stroke must still begin where it went down.
TEST_F(CanvasInputTest, AStrokeBeginsWhereTheFingerWentDownWhenItMovedInTheSameFrame) {
    robot.TouchDown({28, 128});
    robot.TouchMove({128, 128});
    robot.StepFrames(1);
    robot.TouchMove({178, 128});
    robot.StepFrames(1);
    robot.TouchUp({178, 128});
    robot.StepFrames(1);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().first, 'S');
    EXPECT_NEAR(events.front().second.x, -100, 0.01);
    EXPECT_EQ(AlphaAt(30, 128), 255) << "the stroke's start";
    EXPECT_EQ(AlphaAt(80, 128), 255) << "the segment drawn in the first frame";
    EXPECT_EQ(AlphaAt(176, 128), 255);
}

// A screen canvas over the page: a button over the left quarter, a label (no raycast target) over the right.
struct UiOverPage {
    // The button's object belongs to the scene; this is a plain pointer for the tests to reach it.
    UI::Button* button = nullptr;
    int clicks = 0;

    UiOverPage() {
        auto* root = SceneObject::Create("Ui");
        root->AddComponent<UI::CanvasScaler>()->matchWidthOrHeight = 1;
        root->AddComponent<UI::Canvas>()->FitToScreen();
        auto& left = UI::RectTransform::Of(*SceneObject::Create("Button", root));
        // Anchors are fractions of the parent, and the zero size delta makes the rectangle match
        // them exactly: the button covers screen columns 0 to 0.25 * 256 = 64, the label those
        // from 192 on.
        left.SetAnchors({0, 0}, {0.25f, 1});
        left.SetSizeDelta({0, 0});
        left.sceneObject().AddComponent<UI::Image>()->SetColor({1, 1, 1, 0.5f});
        button = left.sceneObject().AddComponent<UI::Button>();
        // The listener holds this, so the object must stay where it was built and outlive any
        // click on the button.
        button->onClick.AddListener([this] { ++clicks; });
        auto& right = UI::RectTransform::Of(*SceneObject::Create("Label", root));
        right.SetAnchors({0.75f, 0}, {1, 1});
        right.SetSizeDelta({0, 0});
        auto* label = right.sceneObject().AddComponent<UI::Text>();
        label->SetText("Hi");
        label->SetRaycastTarget(false);
    }
};

TEST_F(CanvasInputTest, TouchesStartingOnUiOrOffTheCanvasDoNotPaint) {
    UiOverPage ui;
    robot.StepFrames(1);
    robot.Drag({{30, 100}, {120, 100}}); // begins on the button
    robot.Tap({30, 180});
    // The drag before it also went down on the button but was lifted at x = 120, beyond its edge
    // at 64, and so counts as no click.
    EXPECT_EQ(ui.clicks, 1) << "the tap on the button is the button's";
    auto* object = &controller->sceneObject();
    object->transform().SetLocalScale({0.5f, 0.5f, 1}); // the canvas now covers screen 64..192
    // x = 200 is past the canvas edge at 192, and the label takes no raycast, so it is the page's
    // edge alone that turns this touch away. Coming back onto the page at 150 must not start a
    // stroke late.
    robot.Drag({{200, 150}, {150, 150}});               // begins off the page, under the label
    EXPECT_TRUE(events.empty());
    controller->canvas()->layer().TakeDirty();
    // The page has 256 / 64 = 4 tiles in a row. A null tile says more than a transparent pixel:
    // the tile holds no pixels at all.
    for (int tile : {PaintLayer::TileIndexOf(30, 180, 4), PaintLayer::TileIndexOf(100, 100, 4),
                     PaintLayer::TileIndexOf(150, 150, 4)}) {
        EXPECT_EQ(controller->canvas()->layer().Read(tile), nullptr);
    }
}

TEST_F(CanvasInputTest, AStrokeFromThePageGoesOnUnderButtonsAndLabels) {
    UiOverPage ui;
    robot.StepFrames(1);
    // Page → under the button, lifted there; page → under the label (not a raycast target).
    robot.Drag({{120, 60}, {80, 60}, {20, 60}});
    robot.Drag({{120, 200}, {230, 200}});
    EXPECT_EQ(ui.clicks, 0) << "a stroke that slides over a button does not press it";
    // Column 40 is under the button, which ends at 64, and column 200 in the next check is under
    // the label, which begins at 192.
    EXPECT_EQ(AlphaAt(40, 60), 255);
    EXPECT_EQ(AlphaAt(200, 200), 255);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().first, 'S');
    // One end for each drag, so the stroke lifted on top of the button was closed too.
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const auto& e) { return e.first == 'E'; }), 2);
}

TEST_F(CanvasInputTest, APressThatHidesItsButtonStillDoesNotPaint) {
    UiOverPage ui;
    robot.StepFrames(1);
    // Hides the button during the press itself, so a look for UI under the finger after that finds
    // nothing at (30, 100). Whether the touch may paint has to be settled by what it went down on.
    struct HideOnPress : Component, UI::IPointerDownHandler {
        void OnPointerDown(UI::PointerEventData&) override { sceneObject().SetActive(false); }
    };
    ui.button->sceneObject().AddComponent<HideOnPress>();
    robot.Drag({{30, 100}, {120, 100}});
    EXPECT_TRUE(events.empty());
    // Proves that the handler ran; without it the empty event log would say no more than the test
    // of a plain button does.
    EXPECT_FALSE(ui.button->sceneObject().ActiveSelf());
    EXPECT_EQ(AlphaAt(100, 100), 0);
}

TEST_F(CanvasInputTest, ASecondFingerIsIgnoredWhileTheFirstDraws) {
    // Multi-touch is a global setting, so it is switched off again before the checks, where a
    // failing ASSERT would leave the test early.
    Input::SetMultiTouchEnabled(true);
    // After the position come the pressure and the number of the finger; TouchUp takes the number
    // alone.
    robot.TouchDown({40, 40}, 1, 0);
    robot.StepFrames(1);
    robot.TouchDown({200, 200}, 1, 1);
    robot.TouchMove({60, 40}, 1, 0);
    robot.StepFrames(1);
    robot.TouchMove({220, 200}, 1, 1);
    robot.StepFrames(1);
    robot.TouchUp({220, 200}, 1);
    robot.TouchUp({60, 40}, 0);
    robot.StepFrames(1);
    Input::SetMultiTouchEnabled(false);
    EXPECT_EQ(AlphaAt(200, 200), 0);
    EXPECT_EQ(AlphaAt(210, 200), 0);
    EXPECT_EQ(AlphaAt(50, 40), 255);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().first, 'E');
    // The second finger is lifted first, at x = 220, yet the end event carries the first finger's
    // place: 60 - 128 = -68.
    EXPECT_NEAR(events.back().second.x, 60 - 128, 0.01);
}

TEST_F(CanvasInputTest, NodesFindTheirFingerThroughTheLineContexts) {
    struct FingerProbe : BrushNode {
        CanvasInput* input = nullptr;
        std::vector<int> fingers;
        const char* TypeName() const override { return "FingerProbe"; }
        // Compares addresses: the context listed for a finger is the very object the brush is
        // processing, so its key names the finger. Without a match nothing is recorded, and the
        // count checked after the drag falls short of four.
        bool Process(StrokeContext& stroke) override {
            for (const auto& [lineId, context] : input->LineContexts()) {
                if (context == &stroke) {
                    fingers.push_back(lineId);
                }
            }
            return true;
        }
    };
    auto probe = std::make_shared<FingerProbe>();
    // Has to be set before the first stroke, since Process follows this pointer without a check.
    probe->input = input;
    auto brush = Brushes::InkPen();
    brush->InsertAfter("Interpolation", probe);
    line->SetBrush(brush, 1);
    robot.Drag({{40, 40}, {80, 40}, {120, 40}});
    ASSERT_EQ(probe->fingers.size(), 4u); // three points and the end
    for (int finger : probe->fingers) {
        EXPECT_EQ(finger, 0);
    }
    // The contexts go with their stroke, so a pointer taken from this map must not be kept past
    // the stroke's end.
    EXPECT_TRUE(input->LineContexts().empty());
}

TEST_F(CanvasInputTest, OnlyTheChangedTilesReachTheTexture) {
    // A frame goes by first, so that uploads from setting up the page are not counted as the
    // tap's.
    robot.StepFrames(1);
    auto* texture = dynamic_cast<LayerTexture*>(controller->paintedRenderer()->sprite()->texture().get());
    ASSERT_TRUE(texture);
    // The counter runs on over the texture's life, so the test compares the difference and not the
    // value.
    int before = texture->uploadedTiles();
    robot.Tap({10, 10}); // one dab in the corner tile
    EXPECT_EQ(texture->uploadedTiles() - before, 1);
}

TEST_F(CanvasInputTest, ABucketTapFillsAndUndoTakesItBack) {
    line->SetBrush(Brushes::Bucket(), 1);
    line->SetColor({0, 1, 0, 1});
    robot.Tap({128, 128});
    // The blank page has no regions, so the fill spreads over the whole empty layer; a pixel far
    // from the tap at (128, 128) shows that it got there.
    EXPECT_EQ(controller->canvas()->layer().Pixel(5, 250), PackRgba(0, 255, 0, 255));
    ASSERT_TRUE(controller->Undo());
    EXPECT_EQ(controller->canvas()->layer().Pixel(5, 250), 0u);
    int cleared = 0;
    controller->OnCanvasCleared.AddListener([&] { ++cleared; });
    controller->Clear();
    EXPECT_EQ(cleared, 1);
}

TEST_F(CanvasInputTest, ClearUndoOrAnotherPageInTheMiddleOfAStrokeKeepEverythingWhole) {
    robot.TouchDown({28, 128});
    robot.StepFrames(1);
    robot.TouchMove({60, 128});
    robot.StepFrames(1);
    robot.TouchMove({100, 128});
    robot.StepFrames(1);
    controller->Clear();
    EXPECT_EQ(AlphaAt(40, 128), 0);
    robot.TouchMove({140, 128});
    robot.StepFrames(1);
    robot.TouchMove({180, 128});
    robot.StepFrames(1);
    // After the clear the stroke goes on at full strength, also where it had painted before.
    EXPECT_EQ(AlphaAt(110, 128), 255);
    EXPECT_TRUE(controller->Undo());
    EXPECT_EQ(AlphaAt(110, 128), 0);
    // The stroke survives the undo as it did the clear. With the brush one position behind, this
    // move to 220 paints the piece that ends at 180, which is why column 160 is checked and not
    // 200.
    robot.TouchMove({220, 128});
    robot.StepFrames(1);
    EXPECT_EQ(AlphaAt(160, 128), 255); // the brush draws one finger position behind

    // A new page while the finger is still down: the old stroke draws nothing more and nothing breaks.
    auto page = std::make_shared<BlankPageConfig>();
    std::string error;
    page->Parse(nlohmann::json::parse(R"({"kind":"water","uniqueId":"other","canvas":[256,256]})"), error);
    ASSERT_TRUE(controller->Open(page));
    robot.TouchMove({100, 60});
    robot.StepFrames(1);
    robot.TouchUp({100, 60});
    robot.StepFrames(1);
    EXPECT_EQ(AlphaAt(100, 60), 0);
    EXPECT_FALSE(input->IsDrawing());
    // A fresh stroke on the new page shows that the input let go of the old finger and takes the
    // next one.
    robot.Drag({{30, 30}, {60, 30}});
    EXPECT_EQ(AlphaAt(45, 30), 255);
}

TEST_F(CanvasInputTest, AFingerThatVanishesWithoutAnEndStillEndsItsStroke) {
    robot.TouchDown({40, 40});
    robot.StepFrames(1);
    robot.TouchMove({80, 40});
    robot.StepFrames(1);
    // Drops the touch without an end phase. In the next frame the finger is simply not there any
    // more, and the input has to close the stroke by itself, event and undo step included.
    Input::Clear();
    robot.StepFrames(1);
    EXPECT_FALSE(input->IsDrawing());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().first, 'E');
    EXPECT_TRUE(controller->Undo()); // one whole step
    EXPECT_EQ(AlphaAt(40, 40), 0);
}
