#include "platform/paint/Brushes.h"
#include "platform/paint/PaintCanvas.h"

#include "PaintTestPages.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace Platform::Paint;

namespace {

std::vector<std::uint32_t> Pixels(const PaintCanvas& canvas) {
    std::vector<std::uint32_t> out;
    for (int row = 0; row < canvas.size(); ++row) {
        for (int column = 0; column < canvas.size(); ++column) {
            out.push_back(canvas.layer().Pixel(column, row));
        }
    }
    return out;
}

void Stroke(PaintCanvas& canvas, Brush& brush, Color color, std::vector<Vector2> path) {
    StrokeContext stroke;
    stroke.canvas = &canvas;
    stroke.settings.color = color;
    canvas.BeginStroke();
    brush.BeginStroke(stroke);
    for (auto p : path) {
        brush.Step(stroke, {.position = p});
    }
    brush.EndStroke(stroke);
    canvas.EndStroke();
}

} // namespace

TEST(PaintCanvasUndo, UndoAcrossFillsAndStrokesGivesBackEachEarlierPicture) {
    PaintCanvas canvas(256);
    canvas.SetRegionMap(RegionMap::Build(PaintTest::RingRegions(false), PaintTest::RingOutline(), 256));
    auto pen = Brushes::InkPen();
    std::vector<std::vector<std::uint32_t>> states{Pixels(canvas)};
    canvas.Fill({0, 0}, PaintSource::Solid({1, 0, 0, 1}));
    states.push_back(Pixels(canvas));
    Stroke(canvas, *pen, {0, 0, 1, 1}, {{-100, -100}, {0, 20}, {100, 90}});
    states.push_back(Pixels(canvas));
    canvas.Fill({-120, 120}, PaintSource::Solid({0, 1, 0, 1}));
    states.push_back(Pixels(canvas));
    Stroke(canvas, *pen, {1, 1, 0, 1}, {{100, -100}, {-100, 100}});

    ASSERT_EQ(canvas.layer().StepCount(), 4);
    for (int i = 3; i >= 0; --i) {
        ASSERT_TRUE(canvas.Undo());
        EXPECT_EQ(Pixels(canvas), states[static_cast<std::size_t>(i)]) << "after undoing back to state " << i;
    }
    EXPECT_FALSE(canvas.Undo());
}

TEST(PaintCanvasUndo, HistoryKeepsThirtyStepsAndNeverPassesItsMemoryCap) {
    // Each fill of the whole 512 canvas changes 64 tiles (1 MB); a 20 MB cap holds 20 of them.
    struct Case {
        std::size_t capBytes;
        int fills;
        int expectedSteps;
    };
    for (Case c : {Case{PaintLayer::DEFAULT_HISTORY_BYTES, 35, 35}, Case{20u << 20, 35, 20}}) {
        PaintCanvas canvas(512);
        Image oneRegion(512, 512);
        oneRegion.Fill({50, 50, 50, 255});
        canvas.SetRegionMap(RegionMap::Build(oneRegion, Image(), 512));
        canvas.layer().SetHistoryLimits(c.capBytes, PaintLayer::DEFAULT_MAX_STEPS);
        for (int i = 0; i < c.fills; ++i) {
            auto tone = static_cast<float>(i) / static_cast<float>(c.fills);
            canvas.Fill({0, 0}, PaintSource::Solid({tone, 0, 0, 1}));
            EXPECT_LE(canvas.layer().HistoryBytes(), c.capBytes);
        }
        EXPECT_EQ(canvas.layer().StepCount(), c.expectedSteps) << "cap " << c.capBytes;
        EXPECT_GE(canvas.layer().StepCount(), std::min(30, c.expectedSteps));
        int undone = 0;
        while (canvas.Undo()) {
            ++undone;
        }
        EXPECT_EQ(undone, c.expectedSteps);
    }
}

TEST(PaintCanvasUndo, AStrokeOnlyKeepsTheTilesItChanged) {
    PaintCanvas canvas(2048);
    auto pen = Brushes::InkPen();
    Stroke(canvas, *pen, {0, 0, 0, 1}, {{-10, 0}, {10, 0}});
    // Tiles that were transparent cost the history nothing; the step still records which they were.
    EXPECT_EQ(canvas.layer().HistoryBytes(), 0u);
    Stroke(canvas, *pen, {1, 0, 0, 1}, {{-10, 0}, {10, 0}});
    EXPECT_GT(canvas.layer().HistoryBytes(), 0u);
    EXPECT_LE(canvas.layer().HistoryBytes(), 4 * sizeof(Tile));
}
