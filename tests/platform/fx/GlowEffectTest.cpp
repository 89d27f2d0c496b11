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
    GlowEffect::Apply(*target, settings);
    const Image& image = target->target();
    EXPECT_EQ(image.GetPixel(31, 31).r, 255) << "the bright square keeps its light";
    Color32 near = image.GetPixel(38, 31); // 3 pixels out
    EXPECT_GT(near.r, 20);
    EXPECT_GT(near.r, near.g) << "the glow keeps the hue";
    EXPECT_GT(near.g, 0);
    EXPECT_EQ(near.b, 0);
    EXPECT_GT(near.r, image.GetPixel(42, 31).r) << "fading outwards";
    EXPECT_EQ(image.GetPixel(50, 31), (Color32{0, 0, 0, 255})) << "beyond the reach";
    EXPECT_EQ(image.GetPixel(2, 2), (Color32{0, 0, 0, 255}));
}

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
    GlowEffect::Bloom(source->target(), weak, {0, 1, 8});
    GlowEffect::Bloom(source->target(), strong, {0, 2, 8});
    int a = weak.GetPixel(39, 31).r;
    int b = strong.GetPixel(39, 31).r;
    EXPECT_GT(a, 10);
    EXPECT_NEAR(b, 2 * a, 2) << "intensity scales the glow";
}

TEST(GlowEffect, GlowsOnlyTheChosenLayersOfTheView) {
    Robot robot(96, 64);
    PixelCamera(64);
    auto white = UnitSprite(SolidTexture(8, 8, Color32{255, 255, 255, 255}));
    AddSprite(white, {-24, 0, 0})->SetLayer(GLOW_LAYER);
    AddSprite(white, {24, 0, 0}); // layer 0: no glow
    auto* effect = SceneObject::Create("Glow")->AddComponent<GlowEffect>();
    effect->layers = 1u << GLOW_LAYER;
    effect->settings = {0.25f, 2, 12};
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
    EXPECT_EQ(without.GetPixel(30, 64 - 1 - 31), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(without.GetPixel(23, 64 - 1 - 31), (Color32{0, 0, 0, 255}));

    Camera::Main()->cullingMask = ~(1u << GLOW_LAYER);
    robot.StepFrames(1);
    EXPECT_EQ(robot.ReadPixel(30, 31), (Color32{0, 0, 0, 255}));
}
