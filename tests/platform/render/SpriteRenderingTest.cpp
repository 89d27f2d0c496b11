/*
 * Draws small scenes through the engine and checks the pixels that come out. Every test makes a
 * Robot first, then a camera scaled to one world unit per pixel, then sprites, and steps a frame
 * before it reads anything back. With that scale the expected pixels can be worked out by hand:
 * world (0, 0) falls on the middle of the screen, and y runs up in the robot's reads. Sorting
 * layers and the active render texture are set through static calls, so the tests that change them
 * put them back.
 */
#include "RenderTestScene.h"

#include "platform/core/Engine.h"
#include "platform/render/Display.h"
#include "platform/render/Material.h"
#include "platform/render/SortingLayers.h"
#include "platform/testing/Robot.h"

#include <gtest/gtest.h>

using namespace RenderTest;
using Platform::Testing::Robot;

namespace {

const Color32 RED{255, 0, 0, 255};
const Color32 BLUE{0, 0, 255, 255};
const Color32 GREEN{0, 255, 0, 255};
const Color32 WHITE{255, 255, 255, 255};
// PixelCamera's default background, so this is what a pixel reads where no sprite covers it.
const Color32 BLACK{0, 0, 0, 255};

} // namespace

// The sprite's centre lands on (32 - 10, 24 + 10) = (22, 34), and half of 8 x 4 to either side
// gives the covered range. Two opposite corners must be red and one pixel beyond each side black,
// so a shift by a single pixel in any direction fails.
TEST(SpriteRendering, DrawsSpritesAtTheirWorldPositionWithYUp) {
    Robot robot(64, 48);
    PixelCamera(48);
    AddSprite(UnitSprite(SolidTexture(8, 4, RED)), {-10, 10, 0}); // upper left of the middle
    robot.StepFrames(1);
    // Screen middle is (32, 24); the sprite covers x 18..25, y 32..35 (y up).
    EXPECT_EQ(robot.ReadPixel(18, 32), RED);
    EXPECT_EQ(robot.ReadPixel(25, 35), RED);
    EXPECT_EQ(robot.ReadPixel(17, 32), BLACK);
    EXPECT_EQ(robot.ReadPixel(26, 35), BLACK);
    EXPECT_EQ(robot.ReadPixel(18, 31), BLACK);
    EXPECT_EQ(robot.ReadPixel(18, 36), BLACK);
}

TEST(SpriteRendering, SortsByLayerThenOrderThenDistanceThenEnableOrder) {
    SortingLayers::Set({"Background", "Default", "Foreground"});
    struct Case {
        const char* name;
        const char* layerA;
        int orderA;
        float zA;
        const char* layerB;
        int orderB;
        float zB;
        Color32 expected; // A is red, B is blue; B is enabled second
    };
    // The camera looks from z = -10, so the smaller z is the nearer one. The rows set the sorting
    // keys against each other: in the last one A has the higher order and is nearer, yet its layer
    // alone puts it behind B.
    const Case cases[] = {
        {"sorting layer wins over order", "Foreground", -5, 0, "Default", 5, 0, RED},
        {"order wins over distance", "Default", 1, 5, "Default", 0, -5, RED},
        {"nearer is drawn over farther", "Default", 0, -3, "Default", 0, 3, RED},
        {"farther is drawn under nearer", "Default", 0, 3, "Default", 0, -3, BLUE},
        {"ties go to the later enabled", "Default", 0, 0, "Default", 0, 0, BLUE},
        {"background layer is behind default", "Background", 9, -9, "Default", 0, 0, BLUE},
    };
    for (const auto& c : cases) {
        Robot robot(16, 16);
        PixelCamera(16);
        // A must be added before B: in the tie row, layer, order and z are equal and only this
        // sequence decides. Both sprites cover pixels 6 to 9, so (8, 8) shows whichever was drawn
        // on top.
        auto* a = AddSprite(UnitSprite(SolidTexture(4, 4, RED)), {0, 0, c.zA}, c.orderA);
        a->SetSortingLayerName(c.layerA);
        auto* b = AddSprite(UnitSprite(SolidTexture(4, 4, BLUE)), {0, 0, c.zB}, c.orderB);
        b->SetSortingLayerName(c.layerB);
        robot.StepFrames(1);
        EXPECT_EQ(robot.ReadPixel(8, 8), c.expected) << c.name;
        Engine::Reset();
    }
    // The list is set once before the loop and has to survive the reset after each case, so a
    // reset does not put it back; this line does.
    SortingLayers::Set({"Default"});
}

// White at any alpha over white must stay white. If straight colours were filtered, a sample
// halfway between opaque white and transparent black would be grey 127 at half alpha, and come out
// near 191 on the white background instead of 255.
TEST(SpriteRendering, SoftEdgesScaledUpKeepTheirColor) {
    // White where opaque, transparent black around it: filtering straight alpha would darken the rim.
    auto texture = std::make_shared<Texture2D>(4, 4);
    texture->SetPixel(1, 1, WHITE);
    texture->SetPixel(2, 1, WHITE);
    texture->SetPixel(1, 2, WHITE);
    // A texel that is itself half transparent checks that the colour also holds inside the shape,
    // not just along its rim.
    texture->SetPixel(2, 2, {255, 255, 255, 128});
    Robot robot(64, 64);
    PixelCamera(64, Color::White());
    auto* renderer = AddSprite(Sprite::Create(texture, 4.0f / 48), {0, 0, 0}); // 48 pixels across
    renderer->SetColor(Color::White());
    robot.StepFrames(1);
    Image frame = robot.ReadPixels({0, 0, 64, 64});
    for (int row = 0; row < 64; ++row) {
        for (int x = 0; x < 64; ++x) {
            ASSERT_TRUE(Near(frame.GetPixel(x, row), WHITE, 1)) << x << "," << row << Show(frame.GetPixel(x, row));
        }
    }
}

TEST(SpriteRendering, TintsFlipsAndBlendsHalfTransparentColors) {
    auto texture = std::make_shared<Texture2D>(2, 1);
    texture->SetPixel(0, 0, WHITE);
    texture->SetPixel(1, 0, {255, 255, 255, 0});
    // Gives each texel a hard-edged block of four pixels: the sprite covers x 4 to 11, texel 0 the
    // first four and texel 1 the rest.
    texture->SetFilterMode(FilterMode::Point);
    Robot robot(16, 16);
    PixelCamera(16, Color(0, 0, 1, 1));
    auto* renderer = AddSprite(Sprite::Create(texture, 0.25f), {0, 0, 0}); // 8 x 4 pixels
    renderer->SetColor({1, 0, 0, 0.5f});
    robot.StepFrames(1);
    // Left half: half red over blue; right half: transparent.
    EXPECT_TRUE(Near(robot.ReadPixel(5, 8), {128, 0, 127, 255})) << Show(robot.ReadPixel(5, 8));
    EXPECT_EQ(robot.ReadPixel(10, 8), (Color32{0, 0, 255, 255}));
    // The flip mirrors the sprite about its middle pivot, so it still covers x 4 to 11 and pixel x
    // trades places with 15 - x. That is why 5 and 10 swap their expected colours.
    renderer->SetFlipX(true);
    robot.StepFrames(1);
    EXPECT_EQ(robot.ReadPixel(5, 8), (Color32{0, 0, 255, 255}));
    EXPECT_TRUE(Near(robot.ReadPixel(10, 8), {128, 0, 127, 255})) << Show(robot.ReadPixel(10, 8));
}

TEST(SpriteRendering, SlicedPanelKeepsItsBordersAndLeavesNoGaps) {
    // 6 x 6 texture: a 2-texel red border around a green middle.
    auto texture = std::make_shared<Texture2D>(6, 6);
    texture->Fill(RED);
    for (int y = 2; y < 4; ++y) {
        for (int x = 2; x < 4; ++x) {
            texture->SetPixel(x, y, GREEN);
        }
    }
    texture->SetFilterMode(FilterMode::Point);
    // The last argument is the border, 2 texels on every side. At one texel per unit it must stay
    // 2 pixels wide, while the 2 x 2 green middle stretches to 26 x 8.
    auto sprite = Sprite::Create(texture, {0, 0, 6, 6}, {0.5f, 0.5f}, 1, {2, 2, 2, 2});
    Robot robot(40, 20);
    PixelCamera(20);
    auto* panel = AddSprite(sprite, {0, 0, 0});
    panel->SetDrawMode(SpriteDrawMode::Sliced);
    panel->SetSize({30, 12}); // x 5..34, y 4..15
    robot.StepFrames(1);
    Image frame = robot.ReadPixels({0, 0, 40, 20});
    int drawn = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Image rows run from the top down, so y = 4 is read from row 15. A gap between two
            // slices would show the black background here and stop the test.
            Color32 c = frame.GetPixel(x, 19 - y);
            bool inside = x >= 5 && x < 35 && y >= 4 && y < 16;
            bool border = inside && (x < 7 || x >= 33 || y < 6 || y >= 14);
            Color32 expected = !inside ? BLACK : border ? RED : GREEN;
            ASSERT_EQ(c, expected) << x << "," << y << Show(c);
            drawn += inside ? 1 : 0;
        }
    }
    EXPECT_EQ(drawn, 30 * 12);
}

TEST(SpriteRendering, MaterialIsCopiedPerRendererWhenWritten) {
    Robot robot(32, 16);
    PixelCamera(16);
    auto white = UnitSprite(SolidTexture(4, 4, WHITE));
    auto* left = AddSprite(white, {-8, 0, 0});
    auto* right = AddSprite(white, {8, 0, 0});
    // Writing through material() must give this renderer a material of its own. Otherwise the
    // green would also tint the right sprite, and the default material checked below would change
    // for everyone.
    left->material().color = {0, 1, 0, 1};
    right->material().mainTexture = SolidTexture(2, 2, BLUE);
    robot.StepFrames(1);
    EXPECT_EQ(robot.ReadPixel(8, 8), GREEN);
    EXPECT_EQ(robot.ReadPixel(24, 8), BLUE);
    EXPECT_EQ(Material::Default()->color, Color::White());
    EXPECT_EQ(Material::Default()->mainTexture, nullptr);
    EXPECT_NE(left->sharedMaterial(), right->sharedMaterial());
}

TEST(SpriteRendering, RenderTextureIsDrawnIntoReadBackAndDrawnAsATexture) {
    Robot robot(32, 32);
    PixelCamera(32);
    auto target = std::make_shared<RenderTexture>(8, 8);
    auto* offscreen = SceneObject::Create("Offscreen Camera");
    // Far enough away that neither camera sees the other's sprites: this one shows x 96 to 104,
    // the main one -16 to 16. The target must be filled before the main camera draws it, as both
    // happen in the one stepped frame.
    offscreen->transform().SetPosition({100, 0, -10});
    auto* camera = offscreen->AddComponent<Camera>();
    camera->orthographicSize = 4;
    // A clear background leaves alpha 0 in the target's right half, which is what lets the
    // screen's black show through there.
    camera->backgroundColor = Color::Clear();
    camera->targetTexture = target;
    AddSprite(UnitSprite(SolidTexture(4, 8, RED)), {98, 0, 0}); // left half of the target
    AddSprite(UnitSprite(target), {0, 0, 0});                   // the target, 8 x 8 in the screen's middle
    robot.StepFrames(1);

    Image back = target->ReadPixels({0, 0, 8, 8});
    EXPECT_EQ(back.GetPixel(0, 0), RED);
    EXPECT_EQ(back.GetPixel(3, 7), RED);
    EXPECT_EQ(back.GetPixel(4, 0), (Color32{0, 0, 0, 0}));
    // On screen: x 12..19; its left half red, its right half shows the black background through it.
    EXPECT_EQ(robot.ReadPixel(13, 16), RED);
    EXPECT_EQ(robot.ReadPixel(18, 16), BLACK);

    // Texture2D::ReadPixels reads the active render texture.
    RenderTexture::SetActive(target);
    Texture2D copy(8, 8, TextureFormat::RGB24);
    copy.ReadPixels({0, 0, 8, 8}, 0, 0);
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(copy.GetPixel(1, 1), RED);
}

TEST(SpriteRendering, ScreenReadLeavesHiddenLayersOut) {
    Robot robot(16, 16);
    PixelCamera(16, Color::White());
    AddSprite(UnitSprite(SolidTexture(16, 8, RED)), {0, -4, 0});                  // lower half
    AddSprite(UnitSprite(SolidTexture(16, 16, BLUE)), {0, 0, 0}, 5)->SetLayer(7); // a flash over it all
    robot.StepFrames(1);
    EXPECT_EQ(robot.ReadPixel(3, 3), BLUE);

    Texture2D picture(16, 16, TextureFormat::RGB24);
    // The mask names the layers to leave out. The opaque blue has already covered the finished
    // frame, so the red and white beneath it can't be recovered from that frame's pixels.
    picture.ReadScreenPixels({0, 0, 16, 16}, 0, 0, 1u << 7);
    EXPECT_EQ(picture.GetPixel(3, 3), RED);
    EXPECT_EQ(picture.GetPixel(3, 12), WHITE);
    // With no render texture active, ReadPixels takes the screen as drawn, blue sprite included.
    picture.ReadPixels({0, 0, 16, 16}, 0, 0);
    EXPECT_EQ(picture.GetPixel(3, 3), BLUE);
    // The drawn frame itself is unchanged by the read.
    EXPECT_EQ(robot.ReadPixel(3, 3), BLUE);
}

TEST(SpriteRendering, SameSceneGivesTheSameBytes) {
    auto draw = [] {
        Robot robot(96, 64);
        PixelCamera(64, Color(0.3f, 0.6f, 0.9f, 1));
        auto soft = std::make_shared<Texture2D>(8, 8);
        for (int i = 0; i < 64; ++i) {
            soft->SetPixel(i % 8, i / 8, {static_cast<std::uint8_t>(i * 4), 200, 90, static_cast<std::uint8_t>(i * 3)});
        }
        for (int i = 0; i < 12; ++i) {
            // Sprites about 27 pixels wide stand 7 apart, so they overlap, and orders repeat every
            // three. Blending, rotation and the breaking of ties all have to repeat exactly for
            // the bytes to match.
            auto* r = AddSprite(Sprite::Create(soft, 0.3f), {i * 7.0f - 40, (i % 5) * 9.0f - 20, 0}, i % 3);
            r->transform().SetEulerAngles({0, 0, i * 17.0f});
            r->SetColor({1, 1 - i * 0.05f, 1, 0.9f});
        }
        robot.StepFrames(1);
        const Image& frame = Display::Frame();
        // Copied out because Frame() returns a reference, and the second run draws again before
        // the two are compared.
        return std::vector<std::uint8_t>(frame.data(), frame.data() + frame.byteSize());
    };
    auto first = draw();
    Engine::Reset();
    auto second = draw();
    EXPECT_EQ(first, second);
}
