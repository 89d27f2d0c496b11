/*
 * Fills areas of a paint canvas and checks exactly which pixels and tiles change. With a region
 * map the fill covers the region under the given position; without one it spreads over the similar
 * pixels of the painted layer. Positions are given from the centre of the canvas, while pixels are
 * read by column and row from its lower left corner.
 */
#include "platform/paint/PaintCanvas.h"

#include "PaintTestPages.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace Platform::Paint;
using PaintTest::PAGE;

namespace {

// The visible picture at a pixel: outline over painted layer over white paper, as red channel and alpha of paint.
std::uint8_t VisibleRed(const PaintCanvas& canvas, const Image& outline, int column, int row) {
    std::uint32_t painted = canvas.layer().Pixel(column, row);
    // White paper adds to red where the paint lets it through. The paint's own red is added
    // unweighted, which takes layer pixels as already multiplied by their alpha: opaque blue gives
    // 0 + 0, an empty pixel 0 + 1.
    float paper = 1.0f - static_cast<float>(PaintTest::Alpha(painted)) / 255;
    float red = static_cast<float>(PaintTest::Red(painted)) / 255 + paper;
    // Image rows run opposite to canvas rows, so row 0 reads the image at PAGE - 1. Only the
    // outline's alpha counts: it darkens what is below it.
    float outlineAlpha = static_cast<float>(outline.GetPixel(column, PAGE - 1 - row).a) / 255;
    return static_cast<std::uint8_t>(std::lround(red * (1 - outlineAlpha) * 255));
}

} // namespace

TEST(Fill, RegionNextToAntiAliasedOutlineLeavesNoWhitePixel) {
    for (bool lineInRegionPicture : {false, true}) {
        SCOPED_TRACE(lineInRegionPicture ? "ring drawn into the region picture" : "regions meet under the ring");
        Image outline = PaintTest::RingOutline();
        PaintCanvas canvas(PAGE);
        canvas.SetRegionMap(RegionMap::Build(PaintTest::RingRegions(lineInRegionPicture), outline, PAGE));
        ASSERT_TRUE(canvas.Fill({0, 0}, PaintSource::Solid({0, 0, 1, 1})));

        int whiteInside = 0, paintedOutside = 0;
        for (int row = 0; row < PAGE; ++row) {
            for (int column = 0; column < PAGE; ++column) {
                float d = PaintTest::DistanceFromCentre(column, row);
                std::uint32_t painted = canvas.layer().Pixel(column, row);
                // The band from here to just beyond the ring's outer edge is left unchecked, since
                // the paint may end anywhere under the line.
                if (d < PaintTest::RING_RADIUS - 0.5f) {
                    // Blue paint hides the white paper: no red shows anywhere up to the ring's middle.
                    whiteInside += VisibleRed(canvas, outline, column, row) > 8 || PaintTest::Alpha(painted) != 255;
                } else if (d > PaintTest::RING_RADIUS + PaintTest::RING_HALF_WIDTH + 1) {
                    paintedOutside += PaintTest::Alpha(painted) != 0;
                }
            }
        }
        EXPECT_EQ(whiteInside, 0);
        EXPECT_EQ(paintedOutside, 0);
    }
}

TEST(Fill, RegionFillTouchesOnlyTheRegionsTiles) {
    PaintCanvas canvas(1024);
    // A small square region in one corner of a big page.
    Image regions(1024, 1024);
    // Two flat colours make two regions: the white ground and the grey square.
    regions.Fill({255, 255, 255, 255});
    for (int y = 10; y < 50; ++y) {
        for (int x = 10; x < 50; ++x) {
            regions.SetPixel(x, y, {90, 90, 90, 255});
        }
    }
    canvas.SetRegionMap(RegionMap::Build(regions, Image(), 1024));
    // Clears the list of changed tiles so that the count below is the fill's alone.
    canvas.layer().TakeDirty();
    // Rows 10..50 from the top of the picture are canvas rows 974..1014 from the bottom: y in 462..502.
    ASSERT_TRUE(canvas.Fill({-482, 482}, PaintSource::Solid({1, 0, 0, 1})));
    // Columns 10 to 50 and rows 974 to 1014 both fit into one tile, which spans columns 0 to 63
    // and rows 960 to 1023.
    EXPECT_EQ(canvas.layer().TakeDirty().size(), 1u);
    EXPECT_EQ(canvas.layer().Pixel(30, 1024 - 30), PackRgba(255, 0, 0, 255));
    // Column 60 is in that same tile but outside the square, so the fill kept to the region and
    // did not take the whole tile.
    EXPECT_EQ(canvas.layer().Pixel(60, 1024 - 30), 0u);
}

TEST(Fill, PatternFillTilesTheTextureOverTheRegion) {
    PaintCanvas canvas(PAGE);
    canvas.SetRegionMap(RegionMap::Build(PaintTest::RingRegions(false), PaintTest::RingOutline(), PAGE));
    auto grid = std::make_shared<PixelGrid>();
    grid->width = 2;
    grid->height = 1;
    grid->pixels = {PackRgba(255, 0, 0, 255), PackRgba(0, 0, 255, 255)};
    PaintSource pattern{PaintSource::Kind::Tiled, 0, grid, PAGE};
    ASSERT_TRUE(canvas.Fill({0, 0}, pattern));
    // The texture is two pixels wide and repeats from column 0: 128 % 2 = 0 picks red, 129 % 2 = 1
    // picks blue.
    EXPECT_EQ(canvas.layer().Pixel(128, 128), PackRgba(255, 0, 0, 255));
    EXPECT_EQ(canvas.layer().Pixel(129, 128), PackRgba(0, 0, 255, 255));
}

TEST(Fill, WithoutRegionsTheSimilarAreaOfThePaintedLayerFills) {
    PaintCanvas canvas(PAGE);
    // A painted wall splits the canvas at column 100.
    canvas.BeginStroke();
    for (int row = 0; row < PAGE; ++row) {
        for (int column = 100; column < 104; ++column) {
            // Finds the tile first, then the pixel inside it: column 100, row 70 is tile 5, pixel
            // 6 * 64 + 36 = 420.
            canvas.layer()
                .Writable(PaintLayer::TileIndexOf(column, row, canvas.layer().tilesPerRow()))
                .pixels[static_cast<std::size_t>((row % TILE_SIZE) * TILE_SIZE + column % TILE_SIZE)] =
                PackRgba(0, 0, 0, 255);
        }
    }
    canvas.EndStroke();
    ASSERT_TRUE(canvas.Fill(canvas.PositionOf(20, 20), PaintSource::Solid({0, 1, 0, 1})));
    EXPECT_EQ(canvas.layer().Pixel(0, 0), PackRgba(0, 255, 0, 255));
    EXPECT_EQ(canvas.layer().Pixel(99, 255), PackRgba(0, 255, 0, 255));
    EXPECT_EQ(canvas.layer().Pixel(101, 50), PackRgba(0, 0, 0, 255));
    // Empty like the side that was filled, but behind the wall: the fill spreads through
    // neighbours and does not recolour matching pixels elsewhere.
    EXPECT_EQ(canvas.layer().Pixel(150, 50), 0u);
    // x = 5000 is far outside the canvas, which ends at 128, so the fill is refused and reports
    // it.
    EXPECT_FALSE(canvas.Fill({5000, 0}, PaintSource::Solid({0, 1, 0, 1})));
}
