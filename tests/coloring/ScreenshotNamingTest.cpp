/*
 * Checks the static helpers behind a saved picture: which part of the screen it covers, what its
 * file is called and which format it gets. Screen size, time and format name are all passed in, so
 * the tests need no scene and do not depend on the clock.
 */
#include "coloring/Screenshot/ScreenShotPreparing.h"

#include <gtest/gtest.h>

using Coloring1::Paintingzone::ScreenShotPreparing;
using Platform::ImageFileType;
using Platform::Paint::PaintingType;

TEST(ScreenshotArea, SquareOfThePageForEachScreenAndPaintingType) {
    struct Case {
        PaintingType type;
        float w, h;
        float x, y, width, height;
    };
    // The square is centered, as in (2340 - 1080) / 2 = 630, except on the free page. There, at
    // 1440, it starts at 180 - 82.08 = 97.92, and the margin of 0.1 x 1080 brings it to 205.92.
    // Glow keeps the centered square although its drawing band spans the screen.
    const Case cases[] = {
        {PaintingType::DefaultPaint, 1920, 1080, 310.56f, 0, 1080, 1080},
        {PaintingType::NumberPainting, 1920, 1080, 420, 0, 1080, 1080},
        {PaintingType::GlowPainting, 1920, 1080, 420, 0, 1080, 1080},
        {PaintingType::WaterPainting, 2340, 1080, 630, 0, 1080, 1080},
        {PaintingType::DefaultPaint, 1440, 1080, 205.92f, 54, 918, 972}, // below 1.4: inside a margin
        {PaintingType::NumberPainting, 1440, 1080, 180, 0, 1080, 1080},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " at " + std::to_string(c.w));
        auto area = ScreenShotPreparing::ScreenArea(c.type, c.w, c.h);
        EXPECT_NEAR(area.x, c.x, 0.01f);
        EXPECT_NEAR(area.y, c.y, 0.01f);
        EXPECT_NEAR(area.width, c.width, 0.01f);
        EXPECT_NEAR(area.height, c.height, 0.01f);
    }
}

TEST(ScreenshotName, TwelveHourLocalTimeThenTheDateAndTheEncodingsExtension) {
    std::tm evening{};
    evening.tm_year = 2024 - 1900;
    // std::tm counts months from 0 and years from 1900, so 2 is March and the 11 below is
    // December.
    evening.tm_mon = 2;
    evening.tm_mday = 3;
    evening.tm_hour = 21;
    evening.tm_min = 5;
    evening.tm_sec = 9;
    std::tm midnight = evening;
    midnight.tm_hour = 0;
    std::tm noon = evening;
    noon.tm_hour = 12;
    noon.tm_mday = 31;
    noon.tm_mon = 11;
    noon.tm_year = 2009 - 1900;

    // Hour 21 is written as 09, while 0 and 12 both become 12. The date follows as day, month and
    // two-digit year.
    EXPECT_EQ(ScreenShotPreparing::FileName("ColoringImage", evening, ".jpg"), "ColoringImage_09-05-09_03-03-24.jpg");
    EXPECT_EQ(ScreenShotPreparing::FileName("ColoringImage", midnight, ".jpg"), "ColoringImage_12-05-09_03-03-24.jpg");
    EXPECT_EQ(ScreenShotPreparing::FileName("ColoringImage", noon, ".png"), "ColoringImage_12-05-09_31-12-09.png");

    struct Type {
        const char* given;
        ImageFileType type;
        const char* extension;
    };
    // Only the exact lowercase "png" selects PNG here. "PNG" and the empty name fall back to JPEG,
    // and the extension always matches the chosen type.
    for (const Type& t : {Type{"png", ImageFileType::Png, ".png"}, Type{"PNG", ImageFileType::Jpeg, ".jpg"},
                          Type{"jpeg", ImageFileType::Jpeg, ".jpg"}, Type{"jpg", ImageFileType::Jpeg, ".jpg"},
                          Type{"", ImageFileType::Jpeg, ".jpg"}}) {
        std::string extension;
        EXPECT_EQ(ScreenShotPreparing::FileTypeOf(t.given, extension), t.type) << t.given;
        EXPECT_EQ(extension, t.extension) << t.given;
    }
}
