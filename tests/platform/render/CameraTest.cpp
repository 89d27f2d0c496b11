/*
 * Checks how cameras turn world positions into screen pixels and back, how a view rectangle moves
 * and clips drawing, which camera counts as the main one, and how the screen's orientation follows
 * its size. Each test starts a Robot with a given screen size first, then creates its cameras and
 * sprites in that screen's scene. Drawn results are read back as pixels after a stepped frame.
 */
#include "RenderTestScene.h"

#include "platform/render/Display.h"
#include "platform/render/Screen.h"
#include "platform/testing/Robot.h"

#include <gtest/gtest.h>

using namespace RenderTest;

TEST(Camera, CanvasOf2048UnitsFitsTheScreenHeightAtAnyAspect) {
    struct Case {
        const char* name;
        int width;
        int height;
    };
    const Case cases[] = {{"4:3", 1440, 1080}, {"16:9", 1920, 1080}, {"19.5:9", 2340, 1080}, {"portrait", 1080, 2340}};
    for (const auto& c : cases) {
        Platform::Testing::Robot robot(c.width, c.height);
        auto* camera = PixelCamera(c.height);
        camera->orthographicSize = 1024;
        float half = static_cast<float>(c.height) / 2;
        float middle = static_cast<float>(c.width) / 2;
        // The orthographic size is half the visible height, so 2048 units fill the height whatever
        // the width. At 1440x1080 the square runs from x = 720 - 540 = 180 to 1260; in portrait,
        // 1080x2340, it starts at 540 - 1170 = -630, off the screen.
        Vector3 lowerLeft = camera->WorldToScreenPoint({-1024, -1024, 0});
        Vector3 upperRight = camera->WorldToScreenPoint({1024, 1024, 0});
        EXPECT_FLOAT_EQ(lowerLeft.x, middle - half) << c.name;
        EXPECT_FLOAT_EQ(lowerLeft.y, 0) << c.name;
        EXPECT_FLOAT_EQ(upperRight.x, middle + half) << c.name;
        EXPECT_FLOAT_EQ(upperRight.y, static_cast<float>(c.height)) << c.name;
        EXPECT_FLOAT_EQ(lowerLeft.z, 10) << c.name; // depth in front of the camera at z = -10
        EXPECT_FLOAT_EQ(camera->aspect(), static_cast<float>(c.width) / static_cast<float>(c.height)) << c.name;
        // Depth 10 from a camera at z = -10 lands on the plane z = 0, which is why world.z is
        // expected to be 0 there.
        for (Vector3 screen : {Vector3{0, 0, 10}, Vector3{middle, half, 10}, Vector3{13.5f, 999, 10}}) {
            Vector3 world = camera->ScreenToWorldPoint(screen);
            Vector3 back = camera->WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, screen.x, 1e-3) << c.name;
            EXPECT_NEAR(back.y, screen.y, 1e-3) << c.name;
            EXPECT_NEAR(world.z, 0, 1e-4) << c.name;
        }
    }
}

TEST(Camera, ScreenToWorldAtDepthZeroIsOnTheCameraPlane) {
    Platform::Testing::Robot robot(200, 100);
    auto* camera = PixelCamera(100);
    camera->transform().SetPosition({30, -20, -5});
    // One unit is one pixel here and the screen's middle is (100, 50), so the point lies 50 right
    // of the camera and 25 above it.
    Vector3 world = camera->ScreenToWorldPoint({150, 75, 0});
    EXPECT_FLOAT_EQ(world.x, 30 + 50);
    EXPECT_FLOAT_EQ(world.y, -20 + 25);
    EXPECT_FLOAT_EQ(world.z, -5);
    Vector3 viewport = camera->WorldToViewportPoint({30, -20, 0});
    EXPECT_FLOAT_EQ(viewport.x, 0.5f);
    EXPECT_FLOAT_EQ(viewport.y, 0.5f);
}

TEST(Camera, ViewportRectPlacesTheViewAndClipsDrawing) {
    Platform::Testing::Robot robot(40, 20);
    auto* camera = PixelCamera(20, {0, 1, 0, 1});
    camera->rect = {0.5f, 0, 0.5f, 1}; // right half of the screen
    // The view covers x from 20 to 40, so its centre is at 30 and the 40 wide sprite would reach
    // from 10 to 50. Being 4 high, it covers only y 8 to 12 and leaves the background visible at y
    // = 2.
    AddSprite(UnitSprite(SolidTexture(40, 4, {255, 0, 0, 255})), {0, 0, 0});
    robot.StepFrames(1);
    EXPECT_FLOAT_EQ(camera->WorldToScreenPoint({0, 0, 0}).x, 30);
    EXPECT_EQ(robot.ReadPixel(5, 10), (Color32{0, 0, 0, 255}));   // outside: the cleared screen
    EXPECT_EQ(robot.ReadPixel(21, 2), (Color32{0, 255, 0, 255})); // background of the view
    EXPECT_EQ(robot.ReadPixel(21, 10), (Color32{255, 0, 0, 255}));
}

TEST(Camera, MainIsTheTaggedCameraElseTheFirstEnabled) {
    Platform::Testing::Robot robot(32, 32);
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* plain = SceneObject::Create("Plain")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), plain);
    auto* tagged = PixelCamera(32);
    EXPECT_EQ(Camera::Main(), tagged);
    // A disabled camera is passed over even though it keeps its tag.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), plain);
}

TEST(Screen, OrientationFollowsTheShapeAndCanBeSet) {
    Platform::Testing::Robot robot(320, 240);
    int changes = 0;
    auto connection = Screen::sizeChanged.Connect([&](int, int) { ++changes; });
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    // Turning 320x240 to portrait swaps the sides, which is the first of the two size changes
    // counted.
    Screen::SetOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::width(), 240);
    EXPECT_EQ(Screen::height(), 320);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Display::Frame().width(), 240);
    Screen::SetOrientation(ScreenOrientation::PortraitUpsideDown); // same shape: no resize
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::PortraitUpsideDown);
    EXPECT_EQ(changes, 1);
    // A resize picks the orientation from the new shape and so replaces the one set by hand.
    Display::Resize(500, 300);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(changes, 2);
    EXPECT_FLOAT_EQ(Screen::dpi(), Screen::DEFAULT_DPI);
}
