/*
 * Paints strokes and judges the resulting pixels, first through the whole input path and then by
 * driving brushes directly on a canvas. The replay test feeds recorded touches to the robot frame
 * by frame and compares the layer with a stored PNG within a tolerance. The other tests use the
 * Stroke helper and look at alpha values for gaps, darkening, soft edges and the dot of a tap.
 */
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/paint/BrushNodes.h"
#include "platform/paint/Brushes.h"
#include "platform/paint/CanvasController.h"
#include "platform/paint/CanvasInput.h"
#include "platform/paint/LineConfig.h"
#include "platform/paint/PaintCanvas.h"
#include "platform/render/Camera.h"
#include "platform/testing/Robot.h"

#include "PaintTestCanvas.h"
#include "PaintTestPages.h"
#include "PaintTestStrokes.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Platform;
using namespace Platform::Paint;
using PaintTest::Stroke;

namespace {

// Found from the path of this source file as the compiler saw it, so the tests need the source
// tree in place when they run.
const std::filesystem::path FIXTURES = std::filesystem::path(__FILE__).parent_path() / "fixtures";

// Width follows the finger's pressure, as the application's own pressure node does.
class PressureScale : public BrushNode {
public:
    const char* TypeName() const override { return "PressureScale"; }
    bool Process(StrokeContext& stroke) override {
        for (auto& point : stroke.points) {
            if (Applies(point)) {
                // Pressure 0.1 gives a scale of 0.5 and full pressure gives 1.4, so even the
                // lightest touch keeps some width.
                point.scale = 0.4f + point.pressure;
            }
        }
        return true;
    }
};

// Straight RGBA, top row first.
Image LayerImage(const PaintCanvas& canvas) {
    // The layer counts rows from the bottom and the image from the top, so layer row 0 of a 256
    // canvas lands in image row 255. Colors are divided by their alpha on the way because PNG
    // stores straight alpha.
    Image image(canvas.size(), canvas.size());
    for (int row = 0; row < canvas.size(); ++row) {
        std::vector<std::uint32_t> premultiplied;
        for (int column = 0; column < canvas.size(); ++column) {
            premultiplied.push_back(canvas.layer().Pixel(column, row));
        }
        UnpremultiplyRow(reinterpret_cast<const std::uint8_t*>(premultiplied.data()),
                         image.Row(canvas.size() - 1 - row), canvas.size());
    }
    return image;
}

struct Difference {
    double mean = 0;
    int bigPixels = 0; // any channel off by more than 48
};

// Each pixel counts with its worst channel only, so an error in one channel is not thinned out by
// three good ones. Pixels (10, 20, 30, 255) and (10, 80, 30, 250) differ by 60, which also makes a
// big pixel. The size is taken from the first image, so the second must be at least as large.
Difference Compare(const Image& a, const Image& b) {
    Difference d;
    long long sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            Color32 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            int worst = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
            sum += worst;
            d.bigPixels += worst > 48;
        }
    }
    d.mean = static_cast<double>(sum) / (a.width() * a.height());
    return d;
}

} // namespace

// A recorded stroke (screen points with pressure, one per frame) replayed through the robot, the canvas input
// and a brush with a pressure node, compared with the picture it made when it was checked by eye.
TEST(StrokeReplay, RecordedTouchesPaintTheFixture) {
    Testing::Robot robot(PaintTest::PAGE, PaintTest::PAGE);
    auto* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
    cameraObject->transform().SetPosition({0, 0, -10});
    // Half the page height, so one canvas unit covers one screen pixel and the recorded points
    // need no scaling.
    cameraObject->AddComponent<Camera>()->orthographicSize = PaintTest::PAGE / 2.0f;

    auto page = std::make_shared<BlankPageConfig>();
    std::string error;
    ASSERT_TRUE(
        page->Parse(nlohmann::json::parse(R"({"kind":"water","uniqueId":"replay","canvas":[256,256]})"), error));
    auto rig = PaintTest::MakeCanvasRig(page);
    ASSERT_TRUE(rig.opened);
    auto* controller = rig.controller;
    auto* line = rig.line;
    auto* input = rig.input;
    auto brush = Brushes::SoftBrush();
    // Goes behind the interpolation node, so that it scales the points that node leaves in the
    // stroke.
    brush->InsertAfter("Interpolation", std::make_shared<PressureScale>());
    line->SetBrush(brush, 0.6f);
    line->SetColor({0.9f, 0.3f, 0.1f, 1});

    struct Sample {
        float x, y, pressure;
    };
    // A quick S curve: light at the start, pressed hard in the middle, with big jumps between frames.
    const std::vector<Sample> recorded{{40, 60, 0.1f},   {70, 70, 0.2f},   {110, 95, 0.4f},  {150, 130, 0.7f},
                                       {175, 170, 0.9f}, {170, 200, 1.0f}, {130, 215, 0.8f}, {90, 205, 0.6f},
                                       {60, 180, 0.4f},  {75, 140, 0.3f},  {140, 120, 0.2f}, {215, 100, 0.1f}};
    robot.TouchDown({recorded[0].x, recorded[0].y}, recorded[0].pressure);
    robot.StepFrames(1);
    // One frame per sample keeps the big jumps of the recording. Several moves within one frame
    // would be a different stroke from the one in the fixture.
    for (std::size_t i = 1; i < recorded.size(); ++i) {
        robot.TouchMove({recorded[i].x, recorded[i].y}, recorded[i].pressure);
        robot.StepFrames(1);
    }
    robot.TouchUp({recorded.back().x, recorded.back().y});
    // The release also needs a frame before the input can have ended the stroke.
    robot.StepFrames(1);
    ASSERT_FALSE(input->IsDrawing());

    Image painted = LayerImage(*controller->canvas());
    auto fixture = FIXTURES / "replay-soft-brush.png";
    // With the variable set, the fixture is replaced by the present picture and then compared with
    // itself. Such a run tells nothing about a changed look, so the new PNG has to be checked by
    // eye.
    if (std::getenv("CG_UPDATE_PAINT_FIXTURES")) {
        PaintTest::WritePng(fixture, painted);
    }
    auto expected = ImageCodec::DecodeFile(fixture);
    ASSERT_FALSE(expected.IsError()) << expected.GetError().Message();
    Difference d = Compare(painted, expected.Value());
    // Two limits for two kinds of change: the mean catches a slight shift over the whole picture,
    // the count catches a few badly wrong pixels that 65536 others would hide in the mean.
    EXPECT_LT(d.mean, 1.0);
    EXPECT_LT(d.bigPixels, 40);
    Engine::Reset();
    PictureSaver::WaitIdle();
}

TEST(Strokes, FastStrokesLeaveNoGapsAndOverlappingDabsDoNotDarken) {
    struct Case {
        const char* brush;
        bool solidCore; // the centre line is fully covered
    };
    for (Case c : {Case{"InkPen", true}, Case{"Brush", true}, Case{"Eraser", false}, Case{"Pattern", true},
                   Case{"Stamp", true}}) {
        SCOPED_TRACE(c.brush);
        PaintCanvas canvas(256);
        auto brush = Brushes::ByName(c.brush);
        ASSERT_TRUE(brush);
        // On an empty layer every alpha is 0 already and the eraser would pass without doing
        // anything, so it gets paint to remove.
        if (std::string(c.brush) == "Eraser") {
            canvas.FillSimilar(0, 0, PaintSource::Solid({0, 0, 1, 1}), 255);
        }
        // Two finger positions 200 pixels apart: one frame of a very fast swipe.
        Stroke(canvas, *brush, {1, 0, 0, 1}, {{-100, 0}, {100, 0}});
        int gaps = 0;
        // Canvas x is column minus 128, so this walks the 201 columns between the two finger
        // positions, along the row next to the stroke's centre line.
        for (int column = 128 - 100; column <= 128 + 100; ++column) {
            std::uint32_t p = canvas.layer().Pixel(column, 128);
            // A gap is a pixel not fully covered, or for the eraser one where any paint is left.
            gaps += c.solidCore ? PaintTest::Alpha(p) != 255 : PaintTest::Alpha(p) != 0;
        }
        EXPECT_EQ(gaps, 0);
    }
    // A half-transparent soft brush stays as light where many dabs overlap as where few do.
    PaintCanvas canvas(256);
    auto soft = Brushes::SoftBrush();
    soft->shape().opacity = 0.5f;
    Stroke(canvas, *soft, {0, 0, 0, 1}, {{-100, 0}, {100, 0}});
    // Half opacity is about 128 of 255. If dabs added up, two of them would already reach about
    // 191. The columns lie at x = -88, 0 and 72, all well within the stroke.
    for (int column : {40, 128, 200}) {
        EXPECT_NEAR(PaintTest::Alpha(canvas.layer().Pixel(column, 128)), 128, 2) << column;
    }
}

TEST(Strokes, EveryToolPaintsWithSoftEdgesAndATapLeavesADot) {
    for (const std::string& name : Brushes::Names()) {
        // An eraser leaves nothing to count on an empty canvas, and the bucket is a fill tool, not
        // one that draws along a path.
        if (name == "Bucket" || name == "Eraser") {
            continue;
        }
        SCOPED_TRACE(name);
        PaintCanvas canvas(256);
        auto brush = Brushes::ByName(name);
        Stroke(canvas, *brush, {0.2f, 0.6f, 0.2f, 1}, {{-60, -30}, {0, 30}, {60, -30}});
        int painted = 0, partial = 0;
        for (int row = 0; row < 256; ++row) {
            for (int column = 0; column < 256; ++column) {
                auto a = PaintTest::Alpha(canvas.layer().Pixel(column, row));
                painted += a > 0;
                partial += a > 0 && a < 200;
            }
        }
        EXPECT_GT(painted, 150);
        // Anti-aliased rims (or grain, or spray dots) leave pixels between paint and paper.
        EXPECT_GT(partial, 20);

        PaintCanvas tapped(256);
        // A path of one point is a tap: the brush begins, steps once and ends, with no movement to
        // space dabs along.
        Stroke(tapped, *brush, {0.2f, 0.6f, 0.2f, 1}, {{0, 0}});
        int dot = 0;
        // Only the 64 x 64 square around the tap counts, so paint that lands far from the finger
        // does not pass.
        for (int row = 96; row < 160; ++row) {
            for (int column = 96; column < 160; ++column) {
                dot += PaintTest::Alpha(tapped.layer().Pixel(column, row)) > 0;
            }
        }
        EXPECT_GT(dot, 0);
    }
}
