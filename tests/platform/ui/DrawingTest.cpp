// Canvases drawn into a small headless frame, one canvas unit per pixel.

#include "UiTestSupport.h"

#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/testing/Robot.h"
#include "platform/ui/Button.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace UiTest;

namespace {

constexpr int W = 200;
constexpr int H = 120;
const Color32 BLACK{0, 0, 0, 255};
const Color32 RED{255, 0, 0, 255};
const Color32 GREEN{0, 255, 0, 255};
const Color32 BLUE{0, 0, 255, 255};

bool SameBytes(const Platform::Image& a, const Platform::Image& b) {
    return a.width() == b.width() && a.height() == b.height() && a.byteSize() == b.byteSize() &&
           std::equal(a.data(), a.data() + a.byteSize(), b.data());
}

std::shared_ptr<Texture2D> Solid(int w, int h, Color32 color) {
    auto texture = std::make_shared<Texture2D>(w, h);
    texture->Fill(color);
    texture->Apply();
    return texture;
}

struct DrawingFixture : testing::Test {
    using Image = Platform::UI::Image;
    void SetUp() override { canvas = MakePixelCanvas("Canvas", 0); }
    void TearDown() override { Engine::Reset(); }

    // An image whose rect's lower left corner is at screen pixel (x, y).
    Image* Box(SceneObject& parent, Vector2 lowerLeft, Vector2 size, Color color) {
        auto* rect = MakeRect(parent, "Box", size, lowerLeft, {0, 0}, {0, 0});
        auto* image = rect->sceneObject().AddComponent<Image>();
        image->SetColor(color);
        return image;
    }
    Color32 At(int x, int y) { return robot.ReadPixel(x, y); }

    Testing::Robot robot{W, H};
    Canvas* canvas = nullptr;
};

} // namespace

TEST_F(DrawingFixture, CanvasesDrawInSortingOrderAndASwitchedOffCanvasIsNotDrawn) {
    Canvas* top = MakePixelCanvas("Top", 5);
    Box(top->sceneObject(), {10, 10}, {40, 40}, Color{0, 1, 0, 1});
    Box(canvas->sceneObject(), {30, 30}, {40, 40}, Color{1, 0, 0, 1});
    robot.StepFrames(1);
    EXPECT_EQ(At(20, 20), GREEN);
    EXPECT_EQ(At(40, 40), GREEN); // the higher order wins although it was enabled first
    EXPECT_EQ(At(60, 60), RED);
    EXPECT_EQ(At(100, 100), BLACK);

    top->SetEnabled(false);
    robot.StepFrames(1);
    EXPECT_EQ(At(40, 40), RED);
    EXPECT_EQ(At(20, 20), BLACK);
}

TEST_F(DrawingFixture, AMaskClipsItsChildrenToItsRect) {
    auto* viewport = MakeRect(canvas->sceneObject(), "Viewport", {50, 50}, {20, 20}, {0, 0}, {0, 0});
    viewport->sceneObject().AddComponent<Mask>();
    // A child larger than the viewport, reaching past it on every side.
    auto* child = MakeRect(viewport->sceneObject(), "Child", {150, 100}, {0, 0});
    child->sceneObject().AddComponent<Image>()->SetColor(Color{0, 0, 1, 1});
    robot.StepFrames(1);
    EXPECT_EQ(At(20, 20), BLUE);
    EXPECT_EQ(At(69, 69), BLUE);
    EXPECT_EQ(At(70, 45), BLACK);
    EXPECT_EQ(At(19, 45), BLACK);
    EXPECT_EQ(At(45, 70), BLACK);
    EXPECT_EQ(At(45, 19), BLACK);
}

TEST_F(DrawingFixture, FilledImagesShowTheShareOfTheirFill) {
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        // Probes at shares of the 80 x 80 rect and whether each is filled.
        std::vector<std::tuple<float, float, bool>> probes;
    };
    const std::vector<Case> cases = {
        {Image::FillMethod::Horizontal, 0, true, 0.5f, {{0.2f, 0.5f, true}, {0.8f, 0.5f, false}}},
        {Image::FillMethod::Horizontal, 1, true, 0.25f, {{0.9f, 0.5f, true}, {0.6f, 0.5f, false}}},
        {Image::FillMethod::Vertical, 0, true, 0.5f, {{0.5f, 0.2f, true}, {0.5f, 0.8f, false}}},
        // From the top, clockwise, a quarter: the upper right quadrant only.
        {Image::FillMethod::Radial360,
         2,
         true,
         0.25f,
         {{0.7f, 0.8f, true}, {0.3f, 0.8f, false}, {0.7f, 0.2f, false}, {0.3f, 0.2f, false}}},
        // The same counterclockwise: the upper left.
        {Image::FillMethod::Radial360, 2, false, 0.25f, {{0.3f, 0.8f, true}, {0.7f, 0.8f, false}}},
        // Three quarters from the bottom, clockwise: all but the lower right.
        {Image::FillMethod::Radial360,
         0,
         true,
         0.75f,
         {{0.3f, 0.2f, true}, {0.3f, 0.8f, true}, {0.7f, 0.8f, true}, {0.7f, 0.2f, false}}},
        // Half of a half disc over the bottom edge, clockwise from the left.
        {Image::FillMethod::Radial180, 0, true, 0.5f, {{0.2f, 0.3f, true}, {0.8f, 0.3f, false}}},
        // A quarter turn about the lower left corner, clockwise from straight up: the part near the top.
        {Image::FillMethod::Radial90, 0, true, 0.5f, {{0.2f, 0.8f, true}, {0.8f, 0.2f, false}}},
    };
    Image* image = Box(canvas->sceneObject(), {20, 20}, {80, 80}, Color{1, 0, 0, 1});
    image->SetType(Image::Type::Filled);
    for (const auto& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        robot.StepFrames(1);
        for (auto [sx, sy, filled] : c.probes) {
            int x = 20 + static_cast<int>(sx * 80);
            int y = 20 + static_cast<int>(sy * 80);
            EXPECT_EQ(At(x, y), filled ? RED : BLACK)
                << "method " << static_cast<int>(c.method) << " origin " << c.origin << " at " << sx << "," << sy;
        }
    }
}

TEST_F(DrawingFixture, SlicedImagesKeepTheirBordersAndPreserveAspectFitsTheSprite) {
    // 3 x 3 texels: a green ring around a red middle, borders of one texel.
    auto texture = Solid(3, 3, GREEN);
    texture->SetPixel(1, 1, RED);
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    // 10 pixels per unit: one texel is ten canvas units.
    auto sprite = Sprite::Create(texture, {0, 0, 3, 3}, {0.5f, 0.5f}, 10, SpriteBorder{1, 1, 1, 1});
    Image* sliced = Box(canvas->sceneObject(), {10, 10}, {100, 60}, Color::White());
    sliced->SetSprite(sprite);
    sliced->SetType(Image::Type::Sliced);
    EXPECT_EQ(sliced->NativeSize(), (Vector2{30, 30}));
    robot.StepFrames(1);
    EXPECT_EQ(At(15, 40), GREEN); // inside the 10-unit left border
    EXPECT_EQ(At(25, 40), RED);   // the stretched middle
    EXPECT_EQ(At(104, 40), GREEN);
    EXPECT_EQ(At(60, 65), GREEN);

    sliced->SetFillCenter(false);
    robot.StepFrames(1);
    EXPECT_EQ(At(60, 40), BLACK);

    sliced->SetType(Image::Type::Simple);
    sliced->SetPreserveAspect(true); // a square sprite in a 100 x 60 rect: 60 x 60 in the middle
    robot.StepFrames(1);
    EXPECT_EQ(At(15, 40), BLACK);
    EXPECT_EQ(At(45, 40), GREEN);
    EXPECT_EQ(At(60, 40), RED);
}

TEST_F(DrawingFixture, CrossFadeTintsWhatIsDrawnAndRawImagesDrawTheirTexture) {
    Image* image = Box(canvas->sceneObject(), {10, 10}, {40, 40}, Color{1, 0, 0, 1});
    image->CrossFadeAlpha(0.5f, 0, true);
    robot.StepFrames(1);
    Color32 half = At(20, 20);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(half.g, 0);
    image->CrossFadeColor(Color{0, 1, 0, 0}, 0, true, true);
    robot.StepFrames(1);
    EXPECT_EQ(At(20, 20), BLACK);

    auto* rawRect = MakeRect(canvas->sceneObject(), "Raw", {40, 40}, {100, 10}, {0, 0}, {0, 0});
    auto* raw = rawRect->sceneObject().AddComponent<RawImage>();
    auto texture = Solid(2, 1, BLUE);
    texture->SetPixel(1, 0, GREEN);
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    raw->SetTexture(texture);
    robot.StepFrames(1);
    EXPECT_EQ(At(105, 20), BLUE);
    EXPECT_EQ(At(135, 20), GREEN);
    raw->SetUvRect({0.5f, 0, 0.5f, 1}); // only the right texel
    robot.StepFrames(1);
    EXPECT_EQ(At(105, 20), GREEN);
}

TEST_F(DrawingFixture, ACameraCanvasSortsAgainstSpritesByItsPlaneDistance) {
    auto* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
    cameraObject->transform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = H / 2.0f;
    camera->backgroundColor = Color::Black();
    // A green sprite filling the screen, 10 in front of the camera.
    auto* spriteObject = SceneObject::Create("Sprite");
    auto* sprite = spriteObject->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite::Create(Solid(W, H, GREEN), 1));

    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 5; // nearer than the sprite: drawn over it
    Box(canvas->sceneObject(), {20, 20}, {30, 30}, Color{1, 0, 0, 1});
    robot.StepFrames(1);
    EXPECT_EQ(At(30, 30), RED);
    EXPECT_EQ(At(100, 100), GREEN);

    canvas->planeDistance = 50; // behind the sprite
    robot.StepFrames(1);
    EXPECT_EQ(At(30, 30), GREEN);

    camera->SetEnabled(false); // without its camera the canvas is drawn over the screen
    robot.StepFrames(1);
    EXPECT_EQ(At(30, 30), RED);
}

TEST_F(DrawingFixture, TouchesFromTheInputModuleReachTheEventSystem) {
    Image* image = Box(canvas->sceneObject(), {20, 20}, {60, 40}, Color{1, 0, 0, 1});
    auto* button = image->sceneObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    robot.Tap({50, 40});
    robot.Tap({150, 40}); // beside it
    EXPECT_EQ(clicks, 1);
    robot.Drag({{30, 30}, {60, 30}, {90, 30}}); // past the drag threshold: no click
    EXPECT_EQ(clicks, 1);
}

TEST_F(DrawingFixture, ScreenReadLeavesOutOverlayCanvasesOnHiddenLayersAndTheirNestedCanvases) {
    constexpr int FLASH_LAYER = 9;
    Box(canvas->sceneObject(), {0, 0}, {W, H}, Color{1, 0, 0, 1});
    Canvas* flash = MakePixelCanvas("Flash", 5);
    flash->SetLayer(FLASH_LAYER);
    Box(flash->sceneObject(), {0, 0}, {100, H}, Color{0, 1, 0, 1});
    auto* nestedRect = MakeRect(flash->sceneObject(), "Nested", {W, H}, {0, 0}, {0, 0}, {0, 0});
    auto* nested = nestedRect->sceneObject().AddComponent<Canvas>();
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(6);
    Box(nested->sceneObject(), {150, 0}, {50, H}, Color{0, 0, 1, 1});
    robot.StepFrames(1);
    ASSERT_EQ(At(20, 20), GREEN);
    ASSERT_EQ(At(170, 20), BLUE);

    Texture2D read(W, H, TextureFormat::RGB24);
    read.ReadScreenPixels({0, 0, W, H}, 0, 0, 1u << FLASH_LAYER);
    EXPECT_EQ(read.GetPixel(20, 20), RED) << "the hidden canvas is left out";
    EXPECT_EQ(read.GetPixel(170, 20), RED) << "and the canvas nested in it";
    EXPECT_EQ(At(20, 20), GREEN) << "the screen itself keeps it";

    read.ReadScreenPixels({0, 0, W, H}, 0, 0, 1u << 3);
    EXPECT_EQ(read.GetPixel(20, 20), GREEN) << "other layers hide nothing of it";
}

TEST_F(DrawingFixture, AFadeOverAStillScreenCopiesWhatLiesUnderItAndAReadWithoutItIsTheScreenUnderIt) {
    constexpr int FLASH_LAYER = 9;
    Box(canvas->sceneObject(), {0, 0}, {W, H}, Color{1, 0, 0, 1});
    Image* mover = Box(canvas->sceneObject(), {10, 10}, {30, 30}, Color{0, 0, 1, 1});
    Canvas* flashCanvas = MakePixelCanvas("Flash", 5);
    flashCanvas->SetLayer(FLASH_LAYER);
    Image* flash = Box(flashCanvas->sceneObject(), {0, 0}, {W, H}, Color{1, 1, 1, 0.1f});
    float alpha = 0.1f;
    auto fade = [&] {
        alpha += 0.05f;
        flash->SetColor(Color{1, 1, 1, alpha});
        robot.StepFrames(1);
        ASSERT_TRUE(SameBytes(Display::Frame(), Display::RenderWithout(0))) << "alpha " << alpha;
    };
    robot.StepFrames(1);
    for (int i = 0; i < 4; ++i) { // the fade while something under it moves
        mover->rectTransform().SetAnchoredPosition({10.0f + 7 * i, 10});
        fade();
    }
    const std::size_t copiedWhileMoving = Display::lastCopiedCommands;
    for (int i = 0; i < 4; ++i) {
        fade();
    }
    EXPECT_GT(Display::lastCopiedCommands, copiedWhileMoving) << "all under the fade is copied once it stays still";

    // A read without the fade, of part of the screen: the screen as drawn without it, from the kept picture,
    // and again once something new lies between that picture and the fade.
    auto readMatches = [&](const char* when) {
        const RectInt area{30, 20, 120, 70};
        Texture2D read(area.width, area.height, TextureFormat::RGB24);
        read.ReadScreenPixels(area, 0, 0, 1u << FLASH_LAYER);
        Platform::Image expected = Display::RenderWithout(1u << FLASH_LAYER);
        int wrong = 0;
        for (int y = 0; y < area.height; ++y) {
            for (int x = 0; x < area.width; ++x) {
                wrong += read.GetPixel(x, y) == expected.GetPixel(area.x + x, H - 1 - (area.y + y)) ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0) << when;
    };
    readMatches("all under the fade kept");
    Box(canvas->sceneObject(), {100, 40}, {30, 30}, Color{0, 1, 0, 1});
    fade();
    readMatches("a box added under the fade");
    EXPECT_NE(At(110, 50), GREEN) << "the screen itself still shows the fade";
}
