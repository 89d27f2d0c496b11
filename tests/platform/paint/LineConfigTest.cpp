/*
 * Checks how the line's colour, brush and pictures turn into the settings a stroke paints with.
 * Colours are converted to HSV and back; then one line is changed step by step, and its settings
 * are read for a canvas of 2048 pixels after the changes.
 */
#include "platform/paint/LineConfig.h"
#include "platform/core/SceneObject.h"
#include "platform/paint/Brushes.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace Platform::Paint;

TEST(LineConfig, ColorIsKeptAsHsvBothWays) {
    struct Case {
        Color rgb;
        Hsv hsv;
    };
    // For (0.9, 0.6, 0.3) the value is 0.9, the saturation (0.9 - 0.3) / 0.9 = 2/3 and the hue
    // (0.6 - 0.3) / 0.6 / 6 = 1/12. Grey has no hue, and 0 stands for it.
    for (Case c : {Case{{1, 0, 0}, {0, 1, 1}}, Case{{0, 1, 0}, {1.0f / 3, 1, 1}}, Case{{0, 0, 1}, {2.0f / 3, 1, 1}},
                   Case{{1, 0, 1}, {5.0f / 6, 1, 1}}, Case{{0.5f, 0.5f, 0.5f}, {0, 0, 0.5f}},
                   Case{{0.9f, 0.6f, 0.3f}, {1.0f / 12, 2.0f / 3, 0.9f}}}) {
        Hsv hsv = ToHsv(c.rgb);
        EXPECT_NEAR(hsv.h, c.hsv.h, 1e-5);
        EXPECT_NEAR(hsv.s, c.hsv.s, 1e-5);
        EXPECT_NEAR(hsv.v, c.hsv.v, 1e-5);
        Color back = FromHsv(hsv);
        EXPECT_NEAR(back.r, c.rgb.r, 1e-5);
        EXPECT_NEAR(back.g, c.rgb.g, 1e-5);
        EXPECT_NEAR(back.b, c.rgb.b, 1e-5);
    }
}

TEST(LineConfig, StrokesPaintTheColorThePatternOrTheStampPicture) {
    auto* line = SceneObject::Create("Line")->AddComponent<LineConfig>();
    int changes = 0;
    line->OnChanged.AddListener([&] { ++changes; });
    line->SetBrush(Brushes::Pattern(), 0.5f);
    line->SetColor({0, 1, 0, 1});
    // A pattern brush without a texture paints the plain colour.
    EXPECT_EQ(line->Settings(2048).source.kind, PaintSource::Kind::Solid);
    EXPECT_FLOAT_EQ(line->Settings(2048).scale, 0.5f);

    auto pattern = std::make_shared<Texture2D>(4, 4);
    pattern->Fill({10, 20, 30, 255});
    line->SetTexture(pattern);
    LineSettings patterned = line->Settings(2048);
    EXPECT_EQ(patterned.source.kind, PaintSource::Kind::Tiled);
    // Pixel (1000, 77) is far outside the 4 by 4 texture, so this needs the pattern to repeat.
    EXPECT_EQ(patterned.source.At(1000, 77), PackRgba(10, 20, 30, 255));

    line->SetBrush(Brushes::Stamp(), 1);
    EXPECT_EQ(line->Settings(2048).source.kind, PaintSource::Kind::Solid) << "no stamp picture yet";
    auto picture = std::make_shared<Texture2D>(2, 2);
    picture->SetPixel(0, 0, {255, 0, 0, 255}); // lower left
    picture->SetPixel(1, 1, {0, 0, 255, 255}); // upper right
    picture->Apply();
    line->SetStampTexture(picture);
    LineSettings stamp = line->Settings(2048);
    EXPECT_EQ(stamp.source.kind, PaintSource::Kind::Canvas);
    // The 2 by 2 picture is stretched over all 2048 pixels; places near opposite corners give its
    // pure colours.
    EXPECT_EQ(stamp.source.At(10, 10), PackRgba(255, 0, 0, 255));
    EXPECT_EQ(stamp.source.At(2040, 2040), PackRgba(0, 0, 255, 255));

    line->ChangeColor({1, 0, 0, 1}, {{0.5f, 0.5f, 0.5f, 1}}, 3);
    EXPECT_EQ(line->currentOrder, 3);
    ASSERT_EQ(line->grayColors.size(), 1u);
    EXPECT_EQ(line->color(), Color(1, 0, 0, 1));
    // Two brushes, one colour, two textures and ChangeColor, which sets three things but reports
    // once.
    EXPECT_EQ(changes, 6);
}
