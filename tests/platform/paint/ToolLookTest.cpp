// Every tool and bucket fills on a test page, drawn through the real input and renderer. With
// CG_PAINT_SHOTS=<folder> the frames are written there as PNG files (100 % and zoomed) to be looked at.

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/paint/Brushes.h"
#include "platform/paint/CanvasController.h"
#include "platform/paint/CanvasInput.h"
#include "platform/paint/LineConfig.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/testing/Robot.h"

#include "PaintTestCanvas.h"
#include "PaintTestPages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

using namespace Platform;
using namespace Platform::Paint;

namespace {

// Screen and page share this size, and with the camera at half of it one page unit is one screen
// pixel.
constexpr int SIZE = 512;

// Diagonal bands four pixels wide: x + y from 0 to 3 is pink, 4 to 7 yellow, and so on. The
// pattern repeats every 8 pixels, which divides 16, so copies laid side by side join without a
// seam.
std::shared_ptr<Texture2D> Stripes() {
    auto texture = std::make_shared<Texture2D>(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            bool stripe = ((x + y) / 4) % 2 == 0;
            texture->SetPixel(x, y, stripe ? Color32{240, 90, 160, 255} : Color32{255, 230, 90, 255});
        }
    }
    texture->Apply();
    return texture;
}

std::shared_ptr<Texture2D> Sunset() {
    auto texture = std::make_shared<Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The factors fit 64 pixels: red falls from 255 to 129, green rises from 80 to 206 and
            // blue from 0 to 252. In a taller texture blue would wrap at y = 64, where 4 * 64 no
            // longer fits a byte.
            texture->SetPixel(x, y,
                              {static_cast<std::uint8_t>(255 - y * 2), static_cast<std::uint8_t>(80 + x * 2),
                               static_cast<std::uint8_t>(y * 4), 255});
        }
    }
    texture->Apply();
    return texture;
}

} // namespace

// Buckets go first, so the strokes cross paint as well as the outline. The pixel checks come
// before the optional pictures because those move the camera, and the checked positions hold only
// for the first view.
TEST(ToolLook, EveryToolAndBucketOnATestPage) {
    Testing::Robot robot(SIZE, SIZE);
    auto* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
    cameraObject->transform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = SIZE / 2.0f;

    auto folder = PaintTest::WriteRingPage("look", false, SIZE);
    std::string error;
    auto page = PageConfig::FromJson(PaintTest::ReadText(folder / "page.json"), folder, error);
    ASSERT_TRUE(page) << error;
    auto rig = PaintTest::MakeCanvasRig(page);
    ASSERT_TRUE(rig.opened);
    auto* line = rig.line;
    line->SetStampTexture(Sunset());

    // Turns points measured from the page's centre into screen pixels: (0, 0) becomes (256, 256)
    // and (-240, 240) becomes (16, 496).
    auto screen = [](float x, float y) { return Vector2{x + SIZE / 2.0f, y + SIZE / 2.0f}; };
    line->SetBrush(Brushes::Bucket(), 1);
    line->SetColor({1.0f, 0.93f, 0.7f, 1});
    robot.Tap(screen(-240, 240));
    line->SetColor({0.35f, 0.6f, 1.0f, 1});
    robot.Tap(screen(0, 0));
    // The bucket filled the ring's inside right up to the line.
    Color32 inside = robot.ReadPixel(SIZE / 2 + 66, SIZE / 2);
    // The outline starts to show about 66.5 from the centre, so the pixel read is the last one
    // without any line over it. The inner blue has red near 89 and blue 255, while the outer fill
    // has red 255 and blue near 178, so the limits tell the two apart.
    EXPECT_GT(inside.b, 200);
    EXPECT_LT(inside.r, 120);

    struct Tool {
        const char* name;
        Color color;
    };
    const std::vector<Tool> tools{
        {"InkPen", {0.1f, 0.1f, 0.1f, 1}}, {"Pencil", {0.2f, 0.3f, 0.8f, 1}},    {"Brush", {0.9f, 0.2f, 0.2f, 1}},
        {"Spray", {0.1f, 0.6f, 0.3f, 1}},  {"Crayon", {0.6f, 0.2f, 0.7f, 1}},    {"Pattern", {1, 1, 1, 1}},
        {"Eraser", {1, 1, 1, 1}},          {"Particles", {1.0f, 0.6f, 0.1f, 1}}, {"Stamp", {1, 1, 1, 1}}};
    // Nine rows 52 apart run from 215 down to -201. With a wave height of 14 the paths stay within
    // the page's edges at 256 and -256.
    float y = 215;
    for (const Tool& tool : tools) {
        line->SetBrush(Brushes::ByName(tool.name), 1);
        line->SetColor(tool.color);
        // Set anew for each tool, with null for the others, so the stripes do not carry over to
        // the tools after Pattern.
        line->SetTexture(std::string(tool.name) == "Pattern" ? Stripes() : nullptr);
        // A quick wave: eight frames from one side to the other.
        std::vector<Vector2> path;
        for (int i = 0; i <= 8; ++i) {
            // Nine points from -230 to 230, 57.5 apart, far enough to show whether a tool fills in
            // between frames.
            float x = -230 + 460.0f * static_cast<float>(i) / 8;
            path.push_back(screen(x, y + 14 * std::sin(static_cast<float>(i) * 1.3f)));
        }
        robot.Drag(path);
        y -= 52;
    }
    robot.StepFrames(1);

    // The outline stays on top of every stroke: the ring's middle is still black where strokes crossed it.
    Color32 ring = robot.ReadPixel(SIZE / 2 + 70, SIZE / 2);
    // The pixel's centre is 70.5 from the page's centre, inside the fully opaque core of the ring.
    // The three channels together may reach 60 of 765, so only near black passes.
    EXPECT_LT(ring.r + ring.g + ring.b, 60);

    if (const char* shots = std::getenv("CG_PAINT_SHOTS")) {
        std::filesystem::create_directories(shots);
        robot.SaveFrame(std::filesystem::path(shots) / "tools-100.png");
        camera->orthographicSize = SIZE / 8.0f; // 4 x
        // At 4 x the view reaches 64 to each side, so it shows -4 to 124 on both axes: the upper
        // right quarter of the ring.
        cameraObject->transform().SetPosition({60, 60, -10});
        robot.StepFrames(1);
        robot.SaveFrame(std::filesystem::path(shots) / "tools-zoom-ring.png");
        for (int i = 0; i < 3; ++i) {
            // Each view is centred halfway between two neighbouring rows. The first is at y = 189,
            // between the rows at 215 and 163; the next two are at 33 and -123.
            cameraObject->transform().SetPosition({-150, 215 - 52.0f * static_cast<float>(i * 3 + 1) + 26, -10});
            robot.StepFrames(1);
            robot.SaveFrame(std::filesystem::path(shots) / ("tools-zoom-" + std::to_string(i) + ".png"));
        }
    }
    Engine::Reset();
    PictureSaver::WaitIdle();
}

// A shipped color-by-number page filled region by region through the input, with a few strokes over it. Only
// with CG_PAINT_SHOTS (a 2048 page is slow under the sanitizers).
TEST(ToolLook, ShippedPageFilledAndPainted) {
    const char* shots = std::getenv("CG_PAINT_SHOTS");
    if (!shots) {
        GTEST_SKIP() << "set CG_PAINT_SHOTS=<folder> to draw the shipped page";
    }
    constexpr int SCREEN = 1024;
    Testing::Robot robot(SCREEN, SCREEN);
    auto* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
    cameraObject->transform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    // Shows 2048 units on 1024 pixels, which is half size.
    camera->orthographicSize = 1024;
    auto page = PageConfig::Load("paint-by-number/number-balloons");
    ASSERT_TRUE(page);
    auto rig = PaintTest::MakeCanvasRig(page);
    ASSERT_TRUE(rig.opened);
    auto* controller = rig.controller;
    auto* line = rig.line;
    line->SetBrush(Brushes::Bucket(), 1);
    std::map<int, Color> paints;
    for (const auto& bucket : page->Json()["buckets"]) {
        // Drops the leading character and reads the rest as a hexadecimal number, then splits it
        // into bytes: FF8000 gives 255, 128 and 0.
        unsigned rgb = std::stoul(bucket["color"].get<std::string>().substr(1), nullptr, 16);
        paints[bucket["number"].get<int>()] = Color::FromBytes(rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255);
    }
    // Page points run from -1024 to 1024 around the centre; at half size -900 becomes pixel 62.
    auto screen = [](float x, float y) { return Vector2{(x + 1024) / 2, (y + 1024) / 2}; };
    for (const auto& marker : page->Json()["numbersPageParameters"]) {
        // A marker whose number has no bucket gets a default Color, as the map's index operator
        // adds the missing entry.
        line->SetColor(paints[marker["number"].get<int>()]);
        robot.Tap(screen(marker["position"][0].get<float>(), marker["position"][1].get<float>()));
    }
    line->SetBrush(Brushes::Crayon(), 1.5f);
    line->SetColor({0.2f, 0.2f, 0.8f, 1});
    robot.Drag({screen(-900, -800), screen(-300, -600), screen(300, -850), screen(900, -700)});
    robot.StepFrames(1);
    robot.SaveFrame(std::filesystem::path(shots) / "page-50.png");
    camera->orthographicSize = 256; // 200 %
    cameraObject->transform().SetPosition({700, 0, -10});
    robot.StepFrames(1);
    robot.SaveFrame(std::filesystem::path(shots) / "page-zoom.png");
    auto job = controller->SavePage();
    // The job must be done before its result is read and the icon copied.
    job->Wait();
    EXPECT_TRUE(job->Succeeded());
    // Overwriting lets the pictures be drawn again into the same folder; without it the copy
    // throws if the icon is already there.
    std::filesystem::copy_file(SavedPictures::GetPath(*page, SavedTextureType::Icon),
                               std::filesystem::path(shots) / "page-icon.jpg",
                               std::filesystem::copy_options::overwrite_existing);
    Engine::Reset();
    PictureSaver::WaitIdle();
}
