/*
 * Checks the glow at two levels: Apply and Bloom run directly on small pictures, and GlowEffect
 * runs as a component in a scene stepped by the robot. The direct tests read pixels at known
 * distances from a lit square, to pin down reach, hue, threshold and intensity. The scene tests
 * put sprites on a glowing layer, step a frame and then read the screen and the effect's own
 * texture. The later tests guard the shortcut of working out only part of the glow: a part must
 * match the same area of the whole within one step per channel.
 */
#include "platform/render/RenderTestScene.h"

#include "platform/core/Engine.h"
#include "platform/fx/GlowEffect.h"
#include "platform/render/Display.h"
#include "platform/testing/Robot.h"

#include <gtest/gtest.h>

using namespace RenderTest;
using Platform::Testing::Robot;

namespace {

constexpr int GLOW_LAYER = 8;

// A 64 x 64 render target, black, with a square of `color` from (28, 28) to (35, 35).
std::shared_ptr<RenderTexture> Square(Color color) {
    auto target = std::make_shared<RenderTexture>(64, 64);
    target->Clear(Color::Black());
    Color32 c = Color32::From(color);
    // Rows and columns 28 to 35 make a square of 8 x 8 pixels, so x = 36 is the first dark pixel
    // to its right.
    for (int row = 28; row < 36; ++row) {
        for (int x = 28; x < 36; ++x) {
            target->target().SetPixel(x, row, c);
        }
    }
    return target;
}

} // namespace

TEST(GlowEffect, BrightPartsSpreadTheirLightAsFarAsTheRadius) {
    auto target = Square(Color{1, 0.5f, 0, 1});
    GlowSettings settings;
    settings.threshold = 0.25f;
    settings.intensity = 1;
    settings.blurRadius = 9;
    // Apply adds the glow to the target in place, so the square and its light are read from the
    // same image.
    GlowEffect::Apply(*target, settings);
    const Image& image = target->target();
    EXPECT_EQ(image.GetPixel(31, 31).r, 255) << "the bright square keeps its light";
    Color32 near = image.GetPixel(38, 31); // 3 pixels out
    EXPECT_GT(near.r, 20);
    EXPECT_GT(near.r, near.g) << "the glow keeps the hue";
    EXPECT_GT(near.g, 0);
    EXPECT_EQ(near.b, 0);
    // The square ends at x = 35, so these pixels lie 3 and 7 out, within the radius of 9. The one
    // at x = 50 is 15 out and must stay exactly black.
    EXPECT_GT(near.r, image.GetPixel(42, 31).r) << "fading outwards";
    EXPECT_EQ(image.GetPixel(50, 31), (Color32{0, 0, 0, 255})) << "beyond the reach";
    EXPECT_EQ(image.GetPixel(2, 2), (Color32{0, 0, 0, 255}));
}

// Reads a pixel two out from the square, well within the radius of 6, so it is lit only if the
// square passes the threshold and the intensity is above zero. The dim case has intensity 4 to
// show that a strong glow does not make up for a colour below the threshold.
TEST(GlowEffect, ThresholdAndIntensityDecideHowMuchGlows) {
    struct Case {
        const char* name;
        Color color;
        float threshold;
        float intensity;
        bool glows;
    };
    const Case cases[] = {
        {"dim below the threshold", Color{0.2f, 0.2f, 0.2f, 1}, 0.25f, 4, false},
        {"bright above it", Color{0.8f, 0.8f, 0.8f, 1}, 0.25f, 1, true},
        {"no intensity, no glow", Color{1, 1, 1, 1}, 0.25f, 0, false},
    };
    for (const auto& c : cases) {
        auto target = Square(c.color);
        GlowEffect::Apply(*target, {c.threshold, c.intensity, 6});
        EXPECT_EQ(target->target().GetPixel(37, 31).r > 0, c.glows) << c.name;
    }
    Image weak;
    Image strong;
    auto source = Square(Color::White());
    // Bloom gives the glow alone, without the source, and sizes the empty image it is handed. With
    // threshold 0 the two calls differ only in intensity.
    GlowEffect::Bloom(source->target(), weak, {0, 1, 8});
    GlowEffect::Bloom(source->target(), strong, {0, 2, 8});
    int a = weak.GetPixel(39, 31).r;
    int b = strong.GetPixel(39, 31).r;
    EXPECT_GT(a, 10);
    // Doubling holds only while the stronger value stays below 255, so the pixel is read four out,
    // where the light has weakened. The tolerance of 2 covers rounding.
    EXPECT_NEAR(b, 2 * a, 2) << "intensity scales the glow";
}

// Two equal white sprites stand on either side of the middle and only the left one is on the
// glowing layer. The pixels compared, x = 30 and x = 78, are both three to the right of their
// sprite's edge, so only the layer can explain a difference.
TEST(GlowEffect, GlowsOnlyTheChosenLayersOfTheView) {
    Robot robot(96, 64);
    PixelCamera(64);
    auto white = UnitSprite(SolidTexture(8, 8, Color32{255, 255, 255, 255}));
    AddSprite(white, {-24, 0, 0})->SetLayer(GLOW_LAYER);
    AddSprite(white, {24, 0, 0}); // layer 0: no glow
    auto* effect = SceneObject::Create("Glow")->AddComponent<GlowEffect>();
    effect->layers = 1u << GLOW_LAYER;
    effect->settings = {0.25f, 2, 12};
    // The glow is worked out at half size: the screen of 96 x 64 gives a texture of 48 x 32.
    effect->downsample = 2;
    effect->SetSortingOrder(10);
    effect->SetLayer(GLOW_LAYER);
    robot.StepFrames(1);
    // Screen middle is (48, 32); the glowing sprite covers x 20..27, the other x 68..75.
    EXPECT_EQ(robot.ReadPixel(23, 31), (Color32{255, 255, 255, 255}));
    EXPECT_GT(robot.ReadPixel(30, 31).r, 40) << "light beside the glowing sprite";
    EXPECT_EQ(robot.ReadPixel(78, 31), (Color32{0, 0, 0, 255})) << "none beside the other";
    ASSERT_TRUE(effect->glowTexture());
    EXPECT_EQ(effect->glowTexture()->width(), 48);

    // A screen read without the layer, and a camera that does not see it, show no glow of it.
    Image without = Display::RenderWithout(1u << GLOW_LAYER);
    // The image counts rows from the top and ReadPixel from the bottom, so screen row 31 is image
    // row 64 - 1 - 31 = 32.
    EXPECT_EQ(without.GetPixel(30, 64 - 1 - 31), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(without.GetPixel(23, 64 - 1 - 31), (Color32{0, 0, 0, 255}));

    // Clears just bit 8 of the mask, so the camera still draws the other layers.
    Camera::Main()->cullingMask = ~(1u << GLOW_LAYER);
    robot.StepFrames(1);
    EXPECT_EQ(robot.ReadPixel(30, 31), (Color32{0, 0, 0, 255}));
}

TEST(GlowEffect, APartWorkedOutAloneMatchesTheWholePicture) {
    // Two bright squares near opposite corners, so some windows cut through light.
    auto source = std::make_shared<RenderTexture>(64, 48);
    source->Clear(Color::Black());
    for (int row = 0; row < 48; ++row) {
        for (int x = 0; x < 64; ++x) {
            // The first square covers x 6..11 and rows 5..10, the second x 44..55 and rows 30..39.
            bool lit = (x >= 6 && x < 12 && row >= 5 && row < 11) || (x >= 44 && x < 56 && row >= 30 && row < 40);
            if (lit) {
                source->target().SetPixel(x, row, Color32{255, 180, 40, 255});
            }
        }
    }
    const GlowSettings settings{0.2f, 2, 9};
    Image whole;
    GlowEffect::Bloom(source->target(), whole, settings);
    // How far light can travel with these settings, which is how much source around a part has to
    // be read to get the part right.
    int reach = GlowEffect::Reach(settings);
    ASSERT_GT(reach, 0);

    struct Case {
        const char* name;
        RectInt out;
    };
    const Case cases[] = {
        {"inside, beside the light", {20, 14, 10, 8}}, {"across a lit square", {40, 28, 20, 14}},
        {"at the top left corner", {0, 0, 9, 7}},      {"along the right and bottom edges", {50, 36, 14, 12}},
        {"the whole picture", {0, 0, 64, 48}},
    };
    // A colour the glow is not expected to give, so a write outside the requested part shows up as
    // wrong.
    const Color32 untouched{1, 2, 3, 4};
    for (const auto& c : cases) {
        Image part(64, 48);
        for (int row = 0; row < 48; ++row) {
            for (int x = 0; x < 64; ++x) {
                part.SetPixel(x, row, untouched);
            }
        }
        // Grown by the reach on all four sides. For parts at the border the window runs past the
        // picture, for example starting at (-reach, -reach) for the top left corner, and Bloom has
        // to cope with that.
        RectInt window{c.out.x - reach, c.out.y - reach, c.out.width + 2 * reach, c.out.height + 2 * reach};
        GlowEffect::Bloom(source->target(), window, part, c.out, settings);
        int wrong = 0;
        for (int row = 0; row < 48; ++row) {
            for (int x = 0; x < 64; ++x) {
                bool inside = x >= c.out.x && x < c.out.xMax() && row >= c.out.y && row < c.out.yMax();
                Color32 expected = inside ? whole.GetPixel(x, row) : untouched;
                // Inside the part the pixel must match the whole picture within 1; outside it must
                // still hold the marker.
                wrong += Near(part.GetPixel(x, row), expected, 1) ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

TEST(GlowEffect, WorksTheGlowOutAgainOnlyWhereItsLayerChanged) {
    Robot robot(96, 64);
    PixelCamera(64);
    auto paper = std::make_shared<Texture2D>(64, 48);
    paper->Fill(Color32{0, 0, 0, 0});
    for (int y = 20; y < 28; ++y) {
        for (int x = 8; x < 16; ++x) {
            paper->SetPixel(x, y, Color32{255, 255, 255, 255});
        }
    }
    // Hands the changed texels over to drawing; it is called again after the later edit for the
    // same reason.
    paper->Apply();
    SpriteRenderer* painted = AddSprite(UnitSprite(paper), {0, 0, 0});
    painted->SetLayer(GLOW_LAYER);
    // A dot on another layer that pulses every frame, over the glow.
    SpriteRenderer* dot = AddSprite(UnitSprite(SolidTexture(4, 4, Color32{255, 255, 255, 255})), {20, 0, 0}, 20);
    auto* effect = SceneObject::Create("Glow")->AddComponent<GlowEffect>();
    effect->layers = 1u << GLOW_LAYER;
    effect->settings = {0.25f, 2, 8};
    effect->downsample = 2;
    effect->SetSortingOrder(10);
    effect->SetLayer(GLOW_LAYER);
    robot.StepFrames(1);
    ASSERT_TRUE(effect->glowTexture());
    // The full glow texture: 96 x 64 halved by the downsample of 2.
    const RectInt all{0, 0, 48, 32};
    EXPECT_EQ(effect->lastRedone(), all) << "the first frame works out all of it";

    // Only the dot changes: the glow is kept, and its texture is not drawn again.
    std::uint64_t stamp = effect->glowTexture()->DrawStamp();
    for (int frame = 0; frame < 3; ++frame) {
        dot->transform().SetLocalScale({1.0f + 0.5f * static_cast<float>(frame + 1), 1, 1});
        robot.StepFrames(1);
        EXPECT_TRUE(effect->lastRedone().Empty()) << "frame " << frame;
    }
    EXPECT_EQ(effect->glowTexture()->DrawStamp(), stamp);

    // A few texels lit far from the square: only around them, and the screen shows their light.
    // Paper texel (x, y) (y up) shows at screen (16 + x, 8 + y); x 48..51, y 8..11 is screen 64..67, 16..19.
    Color32 beside = robot.ReadPixel(70, 17);
    for (int y = 8; y < 12; ++y) {
        for (int x = 48; x < 52; ++x) {
            paper->SetPixel(x, y, Color32{255, 255, 255, 255});
        }
    }
    paper->Apply();
    robot.StepFrames(1);
    RectInt redone = effect->lastRedone();
    EXPECT_FALSE(redone.Empty());
    // Half of 48 x 32 is 768 texels; the small patch and its reach must stay below that.
    EXPECT_LT(redone.width * redone.height, all.width * all.height / 2) << "not the whole glow";
    EXPECT_GT(robot.ReadPixel(70, 17).r, beside.r + 20) << "the new light reaches the screen";
    EXPECT_EQ(robot.ReadPixel(30, 3), (Color32{0, 0, 0, 255})) << "far from both, still dark";

    // What was worked out in part is what working out all of it gives.
    auto pixelsOf = [&] {
        // Copies the bytes, because the texture is drawn again before the two results are
        // compared.
        const Image& glow = effect->glowTexture()->target();
        return std::vector<std::uint8_t>(glow.data(), glow.data() + glow.byteSize());
    };
    std::vector<std::uint8_t> part = pixelsOf();
    Color32 screenPart = robot.ReadPixel(70, 17);
    // The frame at intensity 3 is needed: setting 3 and then 2 without a step between would look
    // like no change. Back at 2 the settings equal those of the partial result, so the two can be
    // compared.
    effect->settings.intensity = 3;
    robot.StepFrames(1);
    effect->settings.intensity = 2;
    robot.StepFrames(1);
    EXPECT_EQ(effect->lastRedone(), all) << "new settings work out all of it";
    std::vector<std::uint8_t> whole = pixelsOf();
    ASSERT_EQ(part.size(), whole.size());
    int wrong = 0;
    for (std::size_t i = 0; i < part.size(); ++i) {
        // The bytes are subtracted as int, so a negative difference does not wrap round.
        wrong += std::abs(part[i] - whole[i]) > 1 ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(Near(robot.ReadPixel(70, 17), screenPart, 1));

    // Moving the glowing sprite redoes where it was and where it is.
    painted->transform().SetPosition({0, 4, 0});
    robot.StepFrames(1);
    EXPECT_FALSE(effect->lastRedone().Empty());
}
