/*
 * Draws lines into a small screen and checks single pixels against positions worked out by hand.
 * LineScene supplies a robot, a camera at one world unit per pixel and helpers that turn world
 * points into screen reads. A test sets up a line, steps a frame so that it is drawn, then probes
 * it; a change to the line shows only after another step. Tests that build several scenes in a
 * loop reset the engine between rounds.
 */
#include "platform/render/RenderTestScene.h"

#include "platform/core/Engine.h"
#include "platform/fx/LineRenderer.h"
#include "platform/render/Display.h"
#include "platform/render/Material.h"
#include "platform/testing/Robot.h"

#include <gtest/gtest.h>

using namespace RenderTest;
using Platform::Testing::Robot;

namespace {

const Color32 BLACK{0, 0, 0, 255};
const Color32 WHITE{255, 255, 255, 255};

// One world unit per pixel; world (0, 0) is screen (32, 32), so world point (x, y) is the pixel whose
// lower left corner is (32 + x, 32 + y).
struct LineScene {
    // Must stay declared before camera: members are built in this order, and the camera is made
    // for the robot's screen.
    Robot robot{64, 64};
    Camera* camera = PixelCamera(64);

    // The scene object holds the line; the returned pointer is only for changing it during the
    // test.
    LineRenderer* Line(std::vector<Vector3> points, float width) {
        auto* line = SceneObject::Create("Line")->AddComponent<LineRenderer>();
        line->SetPositions(points);
        line->widthMultiplier = width;
        return line;
    }
    // The pixel whose centre is world (x + 0.5, y + 0.5).
    Color32 At(int x, int y) { return robot.ReadPixel(32 + x, 32 + y); }
    bool Lit(int x, int y) { return At(x, y).r > 127; }
};

} // namespace

// Probes are judged at pixel centres against the radius of 5. Pixel (13, -3) has its centre at
// (13.5, -2.5), 4.3 from the corner (10, 0), so it is lit; (14, -5) has its centre 6.4 away and
// stays dark.
TEST(LineRenderer, JoinsAreRoundAndCapsRoundOrSquare) {
    struct Probe {
        int x;
        int y;
        bool lit;
        const char* what;
    };
    // An L from (-20, 0) right to (10, 0) and up to (10, 20), 10 wide (radius 5).
    const Probe roundCaps[] = {
        {-20, 4, true, "on the line at its start"},
        {-24, 0, true, "round cap reaches past the start"},
        {-24, 4, false, "round cap is round, not square"},
        {13, -3, true, "outside of the join, within the radius of the corner"},
        {14, -5, false, "outside of the join beyond the radius: no mitre corner"},
        {6, 4, true, "inside of the join"},
        {10, 24, true, "round cap past the end"},
        {0, 6, false, "beside the line"},
    };
    for (bool round : {true, false}) {
        LineScene scene;
        auto* line = scene.Line({{-20, 0, 0}, {10, 0, 0}, {10, 20, 0}}, 10);
        line->roundCaps = round;
        scene.robot.StepFrames(1);
        for (const auto& p : roundCaps) {
            // The wording decides the expectation: a probe whose text contains "cap" must be dark
            // with square caps, so keep that word out of the other descriptions.
            bool cap = std::string(p.what).find("cap") != std::string::npos;
            bool expected = cap && !round ? false : p.lit;
            EXPECT_EQ(scene.Lit(p.x, p.y), expected) << p.what << (round ? " (round caps)" : " (square caps)");
        }
        // Square caps stop at the end points.
        EXPECT_EQ(scene.Lit(-21, 0), round);
        EXPECT_TRUE(scene.Lit(-20, 0));
        // Clears the scene so that the next round does not draw over this round's line.
        Engine::Reset();
    }
}

TEST(LineRenderer, TranslucentLineIsPaintedOnceWhereItJoinsOrCrossesItself) {
    LineScene scene;
    // A line that turns and then crosses its own first part.
    auto* line = scene.Line({{-20, 0, 0}, {10, 0, 0}, {10, 15, 0}, {0, 15, 0}, {0, -15, 0}}, 6);
    // White at half alpha over black gives about 128. Painted twice it would give about 191, so a
    // join or crossing that overlaps itself would stand out.
    line->colorGradient = Gradient::Constant(Color{1, 1, 1, 0.5f});
    scene.robot.StepFrames(1);
    Color32 plain = scene.At(-10, 0);
    EXPECT_NEAR(plain.r, 128, 2);
    EXPECT_EQ(scene.At(10, 0), plain) << "join";
    EXPECT_EQ(scene.At(0, 0), plain) << "crossing";
    EXPECT_EQ(scene.At(0, 15), plain) << "second join";
}

TEST(LineRenderer, WidthFollowsItsCurveAndColorItsGradient) {
    LineScene scene;
    auto* line = scene.Line({{-25, 0, 0}, {25, 0, 0}}, 1);
    line->SetWidth(20, 2);
    line->SetColors(Color{1, 0, 0, 1}, Color{0, 0, 1, 1});
    line->roundCaps = false;
    scene.robot.StepFrames(1);
    // At x = -23.5 the line is about 19.5 wide, so y = 8.5 is inside its half width of 9.7. At x =
    // 23.5 it is about 2.5 wide and y = 3.5 is well outside.
    EXPECT_EQ(scene.At(-24, 8).r > 200, true) << "wide and red at the start";
    EXPECT_EQ(scene.At(-24, 8).b < 30, true);
    EXPECT_EQ(scene.At(23, 3), BLACK) << "narrow at the end";
    Color32 end = scene.At(24, 0);
    EXPECT_GT(end.b, 200);
    EXPECT_LT(end.r, 30);
    Color32 middle = scene.At(0, 0);
    EXPECT_NEAR(middle.r, 128, 4);
    EXPECT_NEAR(middle.b, 128, 4);
}

TEST(LineRenderer, TextureRunsAlongTheLineStretchedOrTiled) {
    // Left half red, right half green.
    auto texture = std::make_shared<Texture2D>(8, 2);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 2; ++y) {
            texture->SetPixel(x, y, x < 4 ? Color32{255, 0, 0, 255} : Color32{0, 255, 0, 255});
        }
    }
    texture->Apply();
    // Point filtering keeps the edge between red and green sharp, so the probes read pure colours.
    texture->SetFilterMode(FilterMode::Point);
    for (auto mode : {LineTextureMode::Stretch, LineTextureMode::Tile}) {
        LineScene scene;
        // A vertical line, so the texture's u runs up the screen.
        auto* line = scene.Line({{0, -20, 0}, {0, 20, 0}}, 10);
        line->roundCaps = false;
        line->textureMode = mode;
        line->material().mainTexture = texture;
        scene.robot.StepFrames(1);
        // Stretched, the texture covers the 40 units once: red for the first 20, green for the
        // rest.
        if (mode == LineTextureMode::Stretch) {
            EXPECT_GT(scene.At(0, -15).r, 200) << "first half";
            EXPECT_GT(scene.At(0, 15).g, 200) << "second half";
        } else {
            // One texture length per line width (10 units): red for 5, green for 5.
            EXPECT_GT(scene.At(0, -18).r, 200);
            EXPECT_GT(scene.At(0, -13).g, 200);
            // Its centre is 12.5 units along, which is 2.5 into the second repeat and so red
            // again.
            EXPECT_GT(scene.At(0, -8).r, 200);
        }
        Engine::Reset();
    }
}

TEST(LineRenderer, FollowsPointChangesLocalSpaceAndTheCamera) {
    LineScene scene;
    auto* line = scene.Line({{-10, 0, 0}, {10, 0, 0}}, 4);
    scene.robot.StepFrames(1);
    EXPECT_EQ(scene.At(0, 0), WHITE);
    line->SetPosition(1, {10, 20, 0});
    scene.robot.StepFrames(1);
    // The line now runs along y = x + 10, which passes through this pixel's centre (9.5, 19.5).
    EXPECT_EQ(scene.At(9, 19), WHITE) << "moved point";
    EXPECT_EQ(scene.At(9, 0), BLACK);

    line->useWorldSpace = false;
    line->transform().SetPosition({-5, -10, 0});
    scene.robot.StepFrames(1);
    // With the object at (-5, -10) the end (10, 20) lands on (5, 10), and the pixel just before it
    // is lit.
    EXPECT_EQ(scene.At(4, 9), WHITE) << "local points move with the object";

    scene.camera->transform().SetPosition({5, 10, -10});
    scene.robot.StepFrames(1);
    // The camera now looks at (5, 10), so the same world pixel (4, 9) is read 5 further left and
    // 10 further down.
    EXPECT_EQ(scene.At(-1, -1), WHITE) << "the line stays at its world place when the view moves";

    // A line that did not change is not drawn again: the screen keeps it, and what changes beside it
    // draws only its own box.
    scene.robot.StepFrames(1);
    EXPECT_TRUE(Display::lastRegions.empty());
    EXPECT_FALSE(scene.Lit(-22, -18));
    // Moves the start from world (-15, -10) to (-17, -10). The probed pixel was about 2.8 from the
    // old line's axis and is about 1.5 from the new one, either side of the half width of 2.
    line->SetPosition(0, {-12, 0, 0});
    scene.robot.StepFrames(1);
    EXPECT_FALSE(Display::lastRegions.empty()) << "a changed line is";
    EXPECT_TRUE(scene.Lit(-22, -18)) << "its new start";
}

TEST(LineRenderer, LoopClosesTheLineAndLengthCountsIt) {
    LineScene scene;
    auto* line = scene.Line({{-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0}}, 2);
    // Three sides of 20; the loop below adds the closing side from the last point to the first.
    EXPECT_FLOAT_EQ(line->Length(), 60);
    scene.robot.StepFrames(1);
    EXPECT_EQ(scene.At(-11, 0), BLACK);
    line->loop = true;
    EXPECT_FLOAT_EQ(line->Length(), 80);
    scene.robot.StepFrames(1);
    EXPECT_EQ(scene.At(-11, 0), WHITE);
}
