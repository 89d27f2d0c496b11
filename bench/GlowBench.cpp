// Costs of the glow coloring effects on a full-HD frame: the glow post-effect over a traced figure, and a
// line renderer drawn as it stands or after one of its points moved (its picture is made again).

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/fx/GlowEffect.h"
#include "platform/fx/LineRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace Platform;

namespace {

constexpr int GLOW_LAYER = 8;

// The canvas camera of the coloring scenes and a looping figure 60 units wide across most of the canvas.
LineRenderer* Figure() {
    Display::OpenHeadless(1920, 1080);
    auto* camera = SceneObject::Create("Camera");
    camera->transform().SetPosition({0, 0, -10});
    camera->AddComponent<Camera>()->orthographicSize = 1024;
    auto* line = SceneObject::Create("Figure")->AddComponent<LineRenderer>();
    std::vector<Vector3> points;
    for (int i = 0; i < 40; ++i) {
        float a = static_cast<float>(i) * 0.15f;
        points.push_back({std::cos(a) * 600, std::sin(a * 1.3f) * 600, 0});
    }
    line->SetPositions(points);
    line->widthMultiplier = 60;
    return line;
}

void Done() {
    Engine::Reset();
    Display::Close();
}

// Argument: the glow's downsample. A point of the figure moves every frame, so its picture is made again and
// the glow is worked out again over all of it (a still figure keeps its glow and costs nothing).
void BM_FrameWithGlowingFigure(benchmark::State& state) {
    auto* figure = Figure();
    figure->SetLayer(GLOW_LAYER);
    auto* glow = SceneObject::Create("Glow")->AddComponent<GlowEffect>();
    glow->layers = 1u << GLOW_LAYER;
    glow->SetSortingOrder(5);
    glow->downsample = static_cast<int>(state.range(0));
    int frame = 0;
    for (auto _ : state) {
        figure->SetPosition(0, {static_cast<float>(frame++ % 50), 0, 0});
        Display::RenderFrame();
        benchmark::DoNotOptimize(Display::Frame().data());
    }
    Done();
}
BENCHMARK(BM_FrameWithGlowingFigure)->ArgName("downsample")->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// Argument 1: a point moves every frame.
void BM_FrameWithLine(benchmark::State& state) {
    auto* line = Figure();
    bool moving = state.range(0) != 0;
    int frame = 0;
    for (auto _ : state) {
        if (moving) {
            line->SetPosition(0, {static_cast<float>(frame++ % 50), 0, 0});
        }
        Display::RenderFrame();
        benchmark::DoNotOptimize(Display::Frame().data());
    }
    Done();
}
BENCHMARK(BM_FrameWithLine)->ArgName("moving")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
