/*
 * Checks the paint layer's history through the canvas: fills and strokes go in, Undo takes them
 * out, and the pictures, step counts and bytes held are compared. Pictures are read back pixel by
 * pixel, so an undo that misses a single pixel shows up. A stroke counts as one step because the
 * Stroke helper wraps its whole path in one BeginStroke and EndStroke pair.
 */
#include "platform/paint/Brushes.h"
#include "platform/paint/PaintCanvas.h"

#include "PaintTestPages.h"
#include "PaintTestStrokes.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace Platform::Paint;
using PaintTest::Stroke;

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

} // namespace

TEST(PaintCanvasUndo, UndoAcrossFillsAndStrokesGivesBackEachEarlierPicture) {
    PaintCanvas canvas(256);
    // Without a line drawn in, the regions are just the disc and what surrounds it. The fill at
    // the centre takes the disc; the one at (-120, 120) lies about 170 from the centre, beyond the
    // radius of 70, and takes the rest.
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
    // The states hold the blank canvas and the pictures after the first three edits, so state 3 is
    // what the first undo, that of the last stroke, must bring back.
    for (int i = 3; i >= 0; --i) {
        ASSERT_TRUE(canvas.Undo());
        EXPECT_EQ(Pixels(canvas), states[static_cast<std::size_t>(i)]) << "after undoing back to state " << i;
    }
    EXPECT_FALSE(canvas.Undo());
}

TEST(PaintCanvasUndo, HistoryKeepsThirtyStepsAndNeverPassesItsMemoryCap) {
    // A pattern fill of the whole 256 canvas changes 16 tiles; a cap of 20 such fills holds 20 of them. Solid
    // fills share one tile per color and cost the history nothing, so only the step limit stops them.
    struct Case {
        bool pattern;
        std::size_t capBytes;
        int fills;
        int expectedSteps;
    };
    auto stripes = std::make_shared<PixelGrid>();
    stripes->width = 2;
    stripes->height = 1;
    stripes->pixels = {PackRgba(255, 0, 0, 255), PackRgba(0, 0, 255, 255)};
    // At 16 tiles each, 35 pattern fills need 560 tiles. The second cap has room for 320, which
    // leaves 20 steps.
    for (Case c : {Case{true, PaintLayer::DEFAULT_HISTORY_BYTES, 35, 35}, Case{true, 20 * 16 * sizeof(Tile), 35, 20},
                   Case{false, 1u << 20, 50, PaintLayer::DEFAULT_MAX_STEPS}}) {
        SCOPED_TRACE(testing::Message() << (c.pattern ? "pattern" : "solid") << " fills, cap " << c.capBytes);
        PaintCanvas canvas(256);
        Image oneRegion(256, 256);
        oneRegion.Fill({50, 50, 50, 255});
        canvas.SetRegionMap(RegionMap::Build(oneRegion, Image(), 256));
        canvas.layer().SetHistoryLimits(c.capBytes, PaintLayer::DEFAULT_MAX_STEPS);
        for (int i = 0; i < c.fills; ++i) {
            // The tone rises with each fill, by 0.02 when there are 50, so no solid fill repeats
            // the color before it.
            auto tone = static_cast<float>(i) / static_cast<float>(c.fills);
            PaintSource source = PaintSource::Solid({tone, 0, 0, 1});
            if (c.pattern) {
                source = {PaintSource::Kind::Tiled, 0, stripes, 256};
            }
            canvas.Fill({0, 0}, source);
            // Checked after every fill, since a cap exceeded only for a while would not show at
            // the end.
            EXPECT_LE(canvas.layer().HistoryBytes(), c.capBytes);
        }
        EXPECT_EQ(canvas.layer().StepCount(), c.expectedSteps);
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
    // A 256 canvas has 16 tiles, so a tile is 64 pixels wide, and the middle of a 2048 canvas
    // (1024 = 16 * 64) is a corner where four tiles meet. A short stroke there may touch all four.
    EXPECT_LE(canvas.layer().HistoryBytes(), 4 * sizeof(Tile));
}
