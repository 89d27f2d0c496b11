// Glow tracing at 1920x1080, headless: every frame timed while a finger traces on the page with 100 dots
// pulsing, the strokes blooming and the stroke stars playing (p50, p99 and the longest reported, and the
// share of the screen drawn again in an average frame).

#include "FrameCounters.h"

#include "app/BuildList.h"
#include "modes/glow/DotsAnimator.h"
#include "modes/glow/DotsPrefabInstantiater.h"
#include "modes/glow/GlowColoringGameData.h"
#include "shell/SceneFlow/AppData.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/fx/GlowEffect.h"
#include "platform/paint/CanvasController.h"
#include "platform/paint/PageConfig.h"
#include "platform/render/Display.h"
#include "platform/testing/Robot.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

namespace {

using namespace Platform;
using Clock = std::chrono::steady_clock;
constexpr float TAU = 6.2831853f;

double Ms(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// One figure of 100 dots on a ring of radius 700 (canvas units).
std::shared_ptr<Paint::PageConfig> RingPage() {
    nlohmann::json line = nlohmann::json::array();
    for (int i = 0; i < 100; ++i) {
        float a = TAU * static_cast<float>(i) / 100;
        line.push_back({700 * std::cos(a), 700 * std::sin(a)});
    }
    nlohmann::json page = {
        {"kind", "glow"},
        {"uniqueId", "bench-glow-ring"},
        {"name", "ring"},
        {"canvas", {2048, 2048}},
        {"skills", nlohmann::json::array()},
        {"figures", {{{"name", "O"}, {"color", "Blue"}, {"word", "o"}, {"wordSound", "letter_o"}, {"lines", {line}}}}}};
    std::string error;
    return Paint::PageConfig::FromJson(page.dump(), std::filesystem::temp_directory_path(), error);
}

void BM_GlowFrameWhileTracing(benchmark::State& state) {
    if (!std::filesystem::exists(Paths::AssetsPath() / "art" / "glow_dot.png")) {
        // Without the art nothing of the page is drawn, and the frames cost next to nothing.
        state.SkipWithError("assets not found: run from the repository root or set CG_ASSETS_DIR");
        return;
    }
    Testing::Robot robot(1920, 1080);
    Log::SetStderrEnabled(false);
    AudioMixer::Init(AudioMode::Silent);
    App::RegisterScenes();
    Coloring1::Common::AppData::SelectedPageConfig = RingPage();
    SceneManager::LoadScene("GlowColoring");
    robot.StepFrames(1);
    auto* controller = FindObjectOfType<Paint::CanvasController>();
    for (int i = 0; i < 100000 && controller && (controller->IsOpening() || !controller->page()); ++i) {
        robot.StepFrames(1);
    }
    robot.StepFrames(60);
    // The figure is on the page: its dots shown, so the frames below are those of tracing.
    int dots = 0;
    auto* figures = FindObjectOfType<Coloring1::PaintingZone::Glowing::DotsPrefabInstantiater>();
    auto* prefab = figures ? figures->LastPrefab() : nullptr;
    if (auto* figure = prefab ? prefab->GetComponent<Coloring1::PaintingZone::Glowing::DotsAnimator>() : nullptr) {
        for (const auto& dot : figure->UsedPoints()) {
            dots += dot.Get() && dot.Get()->ActiveSelf() ? 1 : 0;
        }
    }
    state.counters["dots"] = dots;
    auto& canvas = controller->sceneObject().transform();
    const bool tracing = state.range(0) != 2;
    if (state.range(0) == 1) {
        FindObjectOfType<GlowEffect>()->SetEnabled(false);
    }
    if (state.range(0) == 3) {
        FindObjectOfType<GlowEffect>()->downsample = 8;
    }

    std::vector<double> frames;
    frames.reserve(10000);
    double redrawn = 0; // screen pixels drawn again, summed over the frames
    int frame = 0;
    for (auto _ : state) {
        // Inside the ring of dots (so the figure never ends), lifted and put down again every 240 frames.
        int step = frame % 240;
        float a = TAU * static_cast<float>(step) / 240.0f;
        Vector3 world = canvas.TransformPoint({450 * std::cos(a), 450 * std::sin(a), 0});
        Vector2 point = Testing::Robot::ScreenPointOf(world);
        if (!tracing) {
        } else if (step == 0) {
            if (frame > 0) {
                robot.TouchUp(point);
            }
            robot.TouchDown(point);
        } else {
            robot.TouchMove(point);
        }
        auto start = Clock::now();
        robot.StepFrames(1);
        frames.push_back(Ms(start));
        redrawn += RedrawnPixels();
        ++frame;
    }
    ReportFrames(state, std::move(frames), redrawn, "redrawn");
    Engine::Reset();
}
// 0: tracing; 1: tracing without the bloom; 2: the dots pulsing, no finger; 3: tracing, bloom at 1/8 size.
BENCHMARK(BM_GlowFrameWhileTracing)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1200);

} // namespace

BENCHMARK_MAIN();
