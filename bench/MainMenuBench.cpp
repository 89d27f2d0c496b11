// Frames of the main menu drawn headless at 1920x1080: the carousel gliding from card to card (eleven cards
// and their titles moving, scaling and fading every frame; bent titles rebuilt only when they change), and
// the menu at rest for comparison.

#include "app/BuildList.h"
#include "menu/MainMenu/Scroll/Scroll.h"
#include "shell/SceneFlow/CategoryData.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Display.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

using namespace Platform;
using Coloring1::Menu::MainMenu::Scroll::Scroll;

Scroll* OpenMenu(int width, int height) {
    Log::SetStderrEnabled(false);
    Display::OpenHeadless(width, height);
    Coloring1::Menu::CategoryData::categoryType = Coloring1::Menu::CategoryType::Animals;
    App::RegisterScenes();
    SceneManager::LoadScene("MainMenu");
    Engine::StepFrames(60); // past the start effect
    return FindObjectOfType<Scroll>();
}

void Close() {
    Engine::Reset();
    Display::Close();
}

void BM_MainMenuGlidingFrame(benchmark::State& state) {
    auto* scroll = OpenMenu(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!scroll) {
        state.SkipWithError("no carousel in the main menu");
        Close();
        return;
    }
    long moved = 0;
    double drawn = 0;
    double longest = 0;
    for (auto _ : state) {
        if (!scroll->IsMoving()) {
            scroll->SetUnitMove(-1); // on to the next card, round and round the ring
        }
        auto start = std::chrono::steady_clock::now();
        Engine::StepFrames(1);
        longest = std::max(longest,
                           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        long area = 0;
        for (const auto& region : Display::lastRegions) {
            area += static_cast<long>(region.width) * region.height;
        }
        drawn += area;
        moved += area > 0 ? 1 : 0;
        benchmark::DoNotOptimize(Display::Frame().data());
    }
    // Share of the frames that drew anything: all of them, or the glide was not measured.
    auto frames = static_cast<double>(state.iterations());
    state.counters["drawn"] = static_cast<double>(moved) / frames;
    // Share of the screen drawn again per frame.
    state.counters["area"] = drawn / frames / static_cast<double>(state.range(0) * state.range(1));
    state.counters["longest_ms"] = longest;
    Close();
}
BENCHMARK(BM_MainMenuGlidingFrame)->Args({1920, 1080})->Args({2340, 1080})->Unit(benchmark::kMillisecond);

void BM_MainMenuIdleFrame(benchmark::State& state) {
    OpenMenu(1920, 1080);
    for (auto _ : state) {
        Engine::StepFrames(1);
        benchmark::DoNotOptimize(Display::Frame().data());
    }
    Close();
}
BENCHMARK(BM_MainMenuIdleFrame)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
