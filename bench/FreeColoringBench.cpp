// Free coloring at 1920x1080, headless: what opening a page costs the frame (the worker's share apart),
// a replayed stroke drawn while the color strip snaps from entry to entry (every frame timed, p99 and the
// longest reported), and the allocations of a tool or color change once warmed up.

#include "CountingAllocations.h"
#include "FrameCounters.h"
#include "FreeColoringPage.h"

#include "app/BuildList.h"
#include "coloring/Tools/CustomScrollRect.h"
#include "coloring/Tools/PropertyContainer.h"
#include "coloring/Tools/ScrollBrushSwitcher.h"
#include "shell/SceneFlow/AppData.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Memory.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/paint/CanvasController.h"
#include "platform/paint/PageConfig.h"
#include "platform/paint/PaintCanvas.h"
#include "platform/paint/PreparedPage.h"
#include "platform/paint/RegionMap.h"
#include "platform/render/Display.h"
#include "platform/testing/Robot.h"
#include "platform/ui/Toggle.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace {

using namespace Platform;
using Clock = std::chrono::steady_clock;
constexpr const char* PAGE = "animals/animals-bunny";

double Ms(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

Paint::CanvasController* OpenScene(Testing::Robot& robot) {
    return OpenFreeColoringPage(robot, PAGE, 60);
}

// Opening a page on the frame (Open) against the frame's share when it is prepared on a worker (Install).
void BM_OpenPageOnTheFrame(benchmark::State& state) {
    Testing::Robot robot(1920, 1080);
    auto* controller = OpenScene(robot);
    auto page = Paint::PageConfig::Load(PAGE);
    for (auto _ : state) {
        controller->Open(page);
    }
    Engine::Reset();
}
BENCHMARK(BM_OpenPageOnTheFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_OpenPageFrameShareWhenPrepared(benchmark::State& state) {
    Testing::Robot robot(1920, 1080);
    auto* controller = OpenScene(robot);
    auto page = Paint::PageConfig::Load(PAGE);
    double worker = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto start = Clock::now();
        Paint::PreparedPage prepared = Paint::PreparePage(page);
        worker += Ms(start);
        state.ResumeTiming();
        controller->Install(std::move(prepared));
    }
    state.counters["worker_ms"] = worker / static_cast<double>(state.iterations());
    Engine::Reset();
}
BENCHMARK(BM_OpenPageFrameShareWhenPrepared)->Unit(benchmark::kMillisecond)->Iterations(10);

// One stroke replayed frame after frame across the page while the strip snaps to the next entry every
// 12 frames; each frame is timed whole (input, strip, tweens, stroke, tile upload, drawing).
void BM_DrawingWhileTheStripSnaps(benchmark::State& state) {
    Testing::Robot robot(1920, 1080);
    OpenScene(robot);
    auto* switcher = FindObjectOfType<Coloring1::Coloring::Tools::ScrollPanel::ScrollBrushSwitcher>();
    auto* strip = switcher && switcher->front()
                      ? switcher->front()->GetComponent<Coloring1::Coloring::Tools::ScrollPanel::CustomScrollRect>()
                      : nullptr;
    if (!strip) {
        state.SkipWithError("no strip");
        Engine::Reset();
        return;
    }
    std::vector<double> frames;
    frames.reserve(100000);
    int frame = 0;
    bool down = false;
    double drawn = 0;
    for (auto _ : state) {
        // A loop of 240 frames over the page's open paper, lifted and put down again every loop.
        int step = frame % 240;
        float t = static_cast<float>(step) / 240.0f;
        Vector2 point{420 + 860 * t, 540 + 380 * std::sin(t * 6.28318f * 2)};
        const bool stroke = state.range(0) != 2, snap = state.range(0) != 1;
        if (!stroke) {
        } else if (step == 0) {
            if (down) {
                robot.TouchUp(point);
            }
            robot.TouchDown(point);
            down = true;
        } else {
            robot.TouchMove(point);
        }
        if (snap && frame % 12 == 0) {
            int next = (strip->NearestIndex() + 1) % 20;
            strip->LerpByContentItemId(next, true);
        }
        auto start = Clock::now();
        robot.StepFrames(1);
        frames.push_back(Ms(start));
        drawn += RedrawnPixels();
        ++frame;
    }
    ReportFrames(state, std::move(frames), drawn, "area"); // area: share of the screen drawn again
    Engine::Reset();
}
// 0: drawing while the strip snaps; 1: drawing alone; 2: the strip alone.
BENCHMARK(BM_DrawingWhileTheStripSnaps)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1200);

// Allocations of switching tools and taking colors, after every tool and entry was used once.
void BM_ToolAndColorChangeAllocations(benchmark::State& state) {
    Testing::Robot robot(1920, 1080);
    OpenScene(robot);
    std::vector<UI::Toggle*> toggles;
    for (auto* root : SceneManager::GetActiveScene()->RootObjects()) {
        if (auto* tools = root->Find("Tools")) {
            for (int i = 0; i < tools->ChildCount(); ++i) {
                if (auto* toggle = tools->GetChild(i)->GetComponent<UI::Toggle>()) {
                    toggles.push_back(toggle);
                }
            }
        }
    }
    if (toggles.empty()) {
        state.SkipWithError("no tools");
        Engine::Reset();
        return;
    }
    // Every tool with every entry of its strip (the endless strip reorders its entries, so the measured
    // changes meet all of them).
    for (std::size_t t = 0; t < toggles.size(); ++t) {
        toggles[t]->SetIsOn(true);
        auto* switcher = FindObjectOfType<Coloring1::Coloring::Tools::ScrollPanel::ScrollBrushSwitcher>();
        auto* strip = switcher->front()->GetComponent<Coloring1::Coloring::Tools::ScrollPanel::CustomScrollRect>();
        auto& content = strip->content()->sceneObject();
        for (int entry = 0; entry < content.ChildCount(); ++entry) {
            Coloring1::Coloring::Tools::ScrollPanel::CustomScrollRect::OnPropertyChanged.Invoke(
                content.GetChild(entry)->GetComponent<Coloring1::Coloring::Tools::ScrollPanel::PropertyContainer>());
        }
        for (int entry = 0; entry < 7; ++entry) {
            strip->LerpByContentItemId(entry, true);
            robot.StepFrames(15);
        }
    }
    long changes = 0;
    long toolAllocations = 0;
    long colorAllocations = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        long before = CountingAllocations::onThisThread;
        toggles[i % toggles.size()]->SetIsOn(true);
        toolAllocations += CountingAllocations::onThisThread - before;
        state.PauseTiming();
        robot.StepFrames(15);
        auto* switcher = FindObjectOfType<Coloring1::Coloring::Tools::ScrollPanel::ScrollBrushSwitcher>();
        auto* strip = switcher->front()->GetComponent<Coloring1::Coloring::Tools::ScrollPanel::CustomScrollRect>();
        auto* entry = strip->content()
                          ->sceneObject()
                          .GetChild(static_cast<int>((i * 3) % 7))
                          ->GetComponent<Coloring1::Coloring::Tools::ScrollPanel::PropertyContainer>();
        state.ResumeTiming();
        // A color: the strip starts its snap, and at its end reports the entry (the report is raised here
        // directly, so that the frames in between, which draw, are not counted).
        before = CountingAllocations::onThisThread;
        strip->LerpByContentItemId(static_cast<int>((i * 3) % 7), false);
        Coloring1::Coloring::Tools::ScrollPanel::CustomScrollRect::OnPropertyChanged.Invoke(entry);
        colorAllocations += CountingAllocations::onThisThread - before;
        state.PauseTiming();
        robot.StepFrames(15);
        state.ResumeTiming();
        ++changes;
        ++i;
    }
    state.counters["allocs_per_tool_change"] = static_cast<double>(toolAllocations) / static_cast<double>(changes);
    state.counters["allocs_per_color_change"] = static_cast<double>(colorAllocations) / static_cast<double>(changes);
    Engine::Reset();
}
BENCHMARK(BM_ToolAndColorChangeAllocations)->Iterations(64);

// The memory of a page whose undo history is full: strokes over the whole picture until the history holds
// as much as it may (run alone, `--benchmark_filter=FullUndo`, so that the peak is this page's own).
void BM_PageWithAFullUndoHistory(benchmark::State& state) {
    Memory::ReturnLargeBlocksToSystem(); // as the app does
    Testing::Robot robot(1920, 1080);
    auto* controller = OpenScene(robot);
    auto* canvas = controller ? controller->canvas() : nullptr;
    if (!canvas) {
        state.SkipWithError("no canvas");
        Engine::Reset();
        return;
    }
    int strokes = 0;
    for (auto _ : state) {
        // A zigzag over the page, a pass every 30 px, so that every tile of the picture changes.
        std::vector<Vector2> path;
        const float shift = static_cast<float>(strokes % 3) * 10.0f;
        for (float y = 60 + shift; y < 1040; y += 30) {
            bool forward = static_cast<int>(y / 30) % 2 == 0;
            for (float x = 0; x <= 900; x += 90) {
                path.push_back({forward ? 400 + x : 1300 - x, y});
            }
        }
        robot.Drag(path);
        robot.StepFrames(2);
        ++strokes;
    }
    robot.StepFrames(30);
    state.counters["undo_steps"] = canvas->layer().StepCount();
    state.counters["history_mb"] = static_cast<double>(canvas->layer().HistoryBytes()) / (1 << 20);
    state.counters["resident_mb"] = static_cast<double>(Memory::ResidentMb());
    state.counters["peak_mb"] = static_cast<double>(Memory::PeakResidentMb());
    Engine::Reset();
}
BENCHMARK(BM_PageWithAFullUndoHistory)->Unit(benchmark::kMillisecond)->Iterations(45);

} // namespace
BENCHMARK_MAIN();
