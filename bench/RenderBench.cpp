// Drawing, texture upload and encoding costs of the render module.

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace Platform;

namespace {

// Times three kinds of work: whole frames of many blended sprites, changing one block of a large
// texture, and JPEG encoding on a worker. Each benchmark builds its textures before its timed
// loop, so only the repeated step is measured. The sprite benchmark alone opens the headless
// display and fills the engine with objects, and has to undo both at its end; the others work on
// textures with no display open. Two small painters supply the pictures: a white disc for the
// sprites and a patterned picture for the encoder.
std::shared_ptr<Texture2D> SoftDisc(int size) {
    auto texture = std::make_shared<Texture2D>(size, size);
    float r = static_cast<float>(size) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
            // Opaque inside, fading over the last pixel of the radius. For size 128, r is 64: the
            // pixel at (127, 63) has d of about 63.5 and gets about half alpha, and the corners
            // clamp to 0.
            texture->SetPixel(x, y, {255, 255, 255, Color::ToByte(std::clamp(r - d, 0.0f, 1.0f))});
        }
    }
    return texture;
}

// A 1920 x 1080 headless frame of 200 tinted, rotated, scaled sprites of 64 to 160 pixels. Turning, they
// change every frame, so the whole frame is drawn each time; still, nothing is drawn after the first.
void BM_HeadlessFrame200Sprites(benchmark::State& state) {
    const bool turning = state.range(0) != 0;
    std::vector<Transform*> transforms;
    Display::OpenHeadless(1920, 1080);
    auto* cameraObject = SceneObject::Create("Camera");
    cameraObject->transform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->orthographicSize = 5.4f;
    auto sprite = Sprite::Create(SoftDisc(128), 100);
    for (int i = 0; i < 200; ++i) {
        auto* object = SceneObject::Create("Sprite");
        // Spreads the sprites over x -9.5 to 9.4 and y -5 to 4.9. The x values repeat after 190
        // sprites and the y values after 100, so no two of the 200 share a position.
        float x = static_cast<float>((i * 37) % 190) / 10.0f - 9.5f;
        float y = static_cast<float>((i * 53) % 100) / 10.0f - 5.0f;
        object->transform().SetPosition({x, y, 0});
        // Eight sizes, from 0.5 to 1.27, so the 128-pixel disc spans about 64 to 163 pixels.
        float scale = 0.5f + static_cast<float>(i % 8) * 0.11f;
        object->transform().SetLocalScale({scale, scale, 1});
        object->transform().SetEulerAngles({0, 0, static_cast<float>(i * 11)});
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(sprite);
        renderer->SetColor({1, static_cast<float>(i % 5) / 5, 0.5f, 0.9f});
        transforms.push_back(&object->transform());
    }
    float turn = 0;
    for (auto _ : state) {
        if (turning) {
            turn += 0.5f;
            for (std::size_t i = 0; i < transforms.size(); ++i) {
                // Set from the starting angle plus the running turn, so it must use the same i *
                // 11 as the setup above.
                transforms[i]->SetEulerAngles({0, 0, static_cast<float>(i * 11) + turn});
            }
        }
        Display::RenderFrame();
        benchmark::DoNotOptimize(Display::Frame().data());
    }
    // The library may call this function several times while it settles the iteration count, so
    // the 200 objects must be gone before the next call.
    Engine::Reset();
    Display::Close();
}
BENCHMARK(BM_HeadlessFrame200Sprites)->ArgName("turning")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A changed 256 x 256 block of a 2048 x 2048 RGBA texture made ready for drawing.
void BM_Upload256RegionOf2048Texture(benchmark::State& state) {
    Texture2D texture(2048, 2048);
    // Done once before the loop, so that the first timed Apply follows a change of one block only.
    texture.Apply();
    std::vector<Color32> block(256 * 256, Color32{200, 120, 40, 180});
    int step = 0;
    for (auto _ : state) {
        // Walks the 8 x 8 grid of blocks row by row: step 9 gives x 256, y 256, and step 64 is
        // back at the origin.
        int x = (step * 256) % 2048;
        int y = ((step / 8) * 256) % 2048;
        ++step;
        texture.SetPixels32({x, y, 256, 256}, block);
        texture.Apply();
        benchmark::DoNotOptimize(texture.DrawPixels().data());
    }
}
BENCHMARK(BM_Upload256RegionOf2048Texture)->Unit(benchmark::kMicrosecond);

std::shared_ptr<Texture2D> Picture2048() {
    auto texture = std::make_shared<Texture2D>(2048, 2048, TextureFormat::RGB24);
    std::vector<std::uint8_t> row(2048 * 3);
    for (int y = 0; y < 2048; ++y) {
        for (int x = 0; x < 2048; ++x) {
            // 2047 / 8 is 255, so both ramps just fit a byte. Blue adds hard edges every 64
            // pixels: at (100, 30) the pixel is 12, 3, 200.
            row[x * 3] = static_cast<std::uint8_t>(x / 8);
            row[x * 3 + 1] = static_cast<std::uint8_t>(y / 8);
            row[x * 3 + 2] = static_cast<std::uint8_t>(((x / 64 + y / 64) % 2) * 200);
        }
        texture->SetPixelData({0, y, 2048, 1}, row.data(), 2048 * 3);
    }
    return texture;
}

// Starting a JPEG encoding of a 2048 x 2048 picture: the cost the frame that starts it pays.
void BM_StartJpegEncodeOnWorker(benchmark::State& state) {
    auto texture = Picture2048();
    for (auto _ : state) {
        auto job = texture->EncodeAsync(ImageFileType::Jpeg, 90);
        state.PauseTiming();
        // Waited for off the clock, so each start is timed with no earlier encoding still running.
        job->Wait();
        state.ResumeTiming();
    }
}
// The count is fixed because only the short start is timed: left to itself, the library would
// choose many iterations, each waiting for a whole encoding.
BENCHMARK(BM_StartJpegEncodeOnWorker)->Unit(benchmark::kMicrosecond)->Iterations(5);

// The whole JPEG encoding at quality 90 on the worker, until its bytes are ready.
void BM_JpegEncode2048Quality90OnWorker(benchmark::State& state) {
    auto texture = Picture2048();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto job = texture->EncodeAsync(ImageFileType::Jpeg, 90);
        // A failed encoding shows as 0 in the bytes counter.
        bytes = job->Result().IsError() ? 0 : job->Result().Value().size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_JpegEncode2048Quality90OnWorker)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
