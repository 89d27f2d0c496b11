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

#include "PaintTestCanvas.h"
#include "PaintTestPages.h"

#include <gtest/gtest.h>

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
        CanvasInput::PointerOverUi = nullptr;
        // The controller saves as the scene goes; let that finish inside this test's folder.
        Engine::Reset();
        PictureSaver::WaitIdle();
    }

    std::uint8_t AlphaAt(int column, int row) const {
        return PaintTest::Alpha(controller->canvas()->layer().Pixel(column, row));
    }

    Robot robot{256, 256};
    CanvasController* controller = nullptr;
    LineConfig* line = nullptr;
    CanvasInput* input = nullptr;
    std::vector<std::pair<char, Vector2>> events;
};

} // namespace

TEST_F(CanvasInputTest, ADragRaisesStartDrawingAndEndInCanvasUnits) {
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
    EXPECT_EQ(AlphaAt(100, 137), 255);
    EXPECT_EQ(AlphaAt(178, 128), 255);
    Color32 shown = robot.ReadPixel(178, 128);
    EXPECT_LT(shown.r, 40);
}

TEST_F(CanvasInputTest, TouchesStartingOnUiOrOffTheCanvasDoNotPaint) {
    CanvasInput::PointerOverUi = [](Vector2 screen) { return screen.x < 64; };
    robot.Drag({{30, 100}, {120, 100}});
    auto* object = &controller->sceneObject();
    object->transform().SetLocalScale({0.5f, 0.5f, 1}); // the canvas now covers screen 64..192
    robot.Drag({{200, 200}, {150, 150}});
    EXPECT_TRUE(events.empty());
    controller->canvas()->layer().TakeDirty();
    EXPECT_EQ(controller->canvas()->layer().Read(PaintLayer::TileIndexOf(100, 100, 4)), nullptr);
    EXPECT_EQ(controller->canvas()->layer().Read(PaintLayer::TileIndexOf(150, 150, 4)), nullptr);
}

TEST_F(CanvasInputTest, ASecondFingerIsIgnoredWhileTheFirstDraws) {
    Input::SetMultiTouchEnabled(true);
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
    EXPECT_NEAR(events.back().second.x, 60 - 128, 0.01);
}

TEST_F(CanvasInputTest, NodesFindTheirFingerThroughTheLineContexts) {
    struct FingerProbe : BrushNode {
        CanvasInput* input = nullptr;
        std::vector<int> fingers;
        const char* TypeName() const override { return "FingerProbe"; }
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
    probe->input = input;
    auto brush = Brushes::InkPen();
    brush->InsertAfter("Interpolation", probe);
    line->SetBrush(brush, 1);
    robot.Drag({{40, 40}, {80, 40}, {120, 40}});
    ASSERT_EQ(probe->fingers.size(), 4u); // three points and the end
    for (int finger : probe->fingers) {
        EXPECT_EQ(finger, 0);
    }
    EXPECT_TRUE(input->LineContexts().empty());
}

TEST_F(CanvasInputTest, OnlyTheChangedTilesReachTheTexture) {
    robot.StepFrames(1);
    auto* texture = dynamic_cast<LayerTexture*>(controller->paintedRenderer()->sprite()->texture().get());
    ASSERT_TRUE(texture);
    int before = texture->uploadedTiles();
    robot.Tap({10, 10}); // one dab in the corner tile
    EXPECT_EQ(texture->uploadedTiles() - before, 1);
}

TEST_F(CanvasInputTest, ABucketTapFillsAndUndoTakesItBack) {
    line->SetBrush(Brushes::Bucket(), 1);
    line->SetColor({0, 1, 0, 1});
    robot.Tap({128, 128});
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
    robot.Drag({{30, 30}, {60, 30}});
    EXPECT_EQ(AlphaAt(45, 30), 255);
}

TEST_F(CanvasInputTest, AFingerThatVanishesWithoutAnEndStillEndsItsStroke) {
    robot.TouchDown({40, 40});
    robot.StepFrames(1);
    robot.TouchMove({80, 40});
    robot.StepFrames(1);
    Input::Clear();
    robot.StepFrames(1);
    EXPECT_FALSE(input->IsDrawing());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().first, 'E');
    EXPECT_TRUE(controller->Undo()); // one whole step
    EXPECT_EQ(AlphaAt(40, 40), 0);
}
