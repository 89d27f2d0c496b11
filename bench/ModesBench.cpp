// The two modes that finish by themselves, headless at 1920x1080 on shipped pages: a stroke end of water
// coloring (the count reads all 400 cells from the preference store), and the frame of a color-by-number tap
// that fills the page's largest numbered region (the fill must show in that frame), against a plain frame.

#include "app/BuildList.h"
#include "modes/number/NumberColoringPage.h"
#include "modes/number/NumbersInstantiaterAndDeleter.h"
#include "modes/water/ColoringAreaInstantiater.h"
#include "shell/SceneFlow/AppData.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/paint/CanvasController.h"
#include "platform/paint/PageConfig.h"
#include "platform/paint/RegionMap.h"
#include "platform/testing/Robot.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace Platform;
using Clock = std::chrono::steady_clock;
using Coloring1::Modes::Number::NumberColoringPage;
using Coloring1::Modes::Number::NumbersInstantiaterAndDeleter;
using Coloring1::Modes::Water::ColoringAreaInstantiater;

// Milliseconds since `from`, with the fraction kept; the steady clock never runs backwards, so a
// span cannot be negative.
double Ms(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// Loads `scene` on `page` and steps frames until the page has opened and `ready` returns something
// true, which may be a plain pointer. The page is selected before the scene is loaded. After
// 100,000 frames it gives up without an error, so callers check for the objects they need.
template <class Ready> void OpenScene(Testing::Robot& robot, const char* scene, const char* page, Ready ready) {
    Log::SetStderrEnabled(false);
    AudioMixer::Init(AudioMode::Silent);
    App::RegisterScenes();
    Coloring1::Common::AppData::SelectedPageConfig = Paint::PageConfig::Load(page);
    SceneManager::LoadScene(scene);
    for (int i = 0; i < 100000; ++i) {
        robot.StepFrames(1);
        auto* controller = FindObjectOfType<Paint::CanvasController>();
        if (controller && !controller->IsOpening() && ready()) {
            break;
        }
    }
    robot.StepFrames(30);
}

// A stroke end that finds half the cells marked: 400 reads and no ending.
void BM_WaterStrokeEnd(benchmark::State& state) {
    // Clears the whole preference store, so that cells marked by an earlier run do not add to the
    // half marked below.
    PlayerPrefs::DeleteAll();
    Testing::Robot robot(1920, 1080);
    OpenScene(robot, "WaterColoring", "water-coloring/water-sea",
              [] { return FindObjectOfType<ColoringAreaInstantiater>(); });
    auto* grid = FindObjectOfType<ColoringAreaInstantiater>();
    if (!grid || !grid->page()) {
        state.SkipWithError("no water page");
        return;
    }
    for (int a = 0; a < ColoringAreaInstantiater::N; ++a) {
        for (int r = 0; r < ColoringAreaInstantiater::N / 2; ++r) {
            // The key comes from the grid itself, so the marks land where its own count looks them
            // up.
            PlayerPrefs::SetInt(grid->KeyOf(a, r), 1);
        }
    }
    for (auto _ : state) {
        // Called directly, with no frame run in between, so the time is that of the check alone.
        grid->CheckForEnding({});
    }
    Engine::Reset();
}
BENCHMARK(BM_WaterStrokeEnd)->Unit(benchmark::kMicrosecond);

// The tap's frame against a plain frame, on the numbered region with the most pixels.
void BM_BucketTapFrame(benchmark::State& state) {
    PlayerPrefs::DeleteAll();
    Testing::Robot robot(1920, 1080);
    OpenScene(robot, "NumberColoring", "paint-by-number/number-cat",
              [] { return FindObjectOfType<NumbersInstantiaterAndDeleter>(); });
    auto* controller = FindObjectOfType<Paint::CanvasController>();
    // A missing controller, a controller without a page and a page of another kind all end as null
    // here, so the single test of `page` below covers them and lets the controller be used after
    // it.
    auto page = std::dynamic_pointer_cast<NumberColoringPage>(controller ? controller->page() : nullptr);
    if (!page || !controller->canvas() || !controller->canvas()->regionMap()) {
        state.SkipWithError("no color-by-number page");
        return;
    }
    const auto& regions = *controller->canvas()->regionMap();
    Vector2 largest{};
    int number = 0;
    std::uint32_t pixels = 0;
    for (const auto& entry : page->numbersPageParameters()) {
        auto pixel = controller->canvas()->PixelOf(entry.Position());
        if (!pixel) {
            continue;
        }
        std::uint32_t label = regions.LabelAt(pixel->first, pixel->second);
        // MIXED is ruled out before the label is used to look up a region. The comparison is
        // strict, so of equal regions the first is kept: with 500, 900 and 900 pixels the second
        // entry wins.
        if (label != Paint::RegionMap::MIXED && regions.region(label).pixelCount > pixels) {
            pixels = regions.region(label).pixelCount;
            largest = entry.Position();
            number = entry.Number();
        }
    }
    auto& transform = controller->sceneObject().transform();
    // From canvas units to the world and then to the screen, since both the touch and the pixel
    // read below take screen positions.
    Vector2 tap = Testing::Robot::ScreenPointOf(transform.TransformPoint({largest.x, largest.y, 0}));
    if (!robot.TapUi("Bucket " + std::to_string(number))) {
        state.SkipWithError("no bucket to tap");
        return;
    }
    robot.StepFrames(2);
    // The color before any fill, read once; every round is compared with it, which works because
    // each round ends by clearing the canvas.
    Color32 before = robot.ReadPixel(static_cast<int>(tap.x), static_cast<int>(tap.y));
    double plain = 0, tapped = 0;
    int rounds = 0;
    bool shown = true;
    for (auto _ : state) {
        // Each round times a plain frame and then the tap's frame. The benchmark's own time covers
        // both together, so the two sums are kept apart for the counters.
        auto start = Clock::now();
        robot.StepFrames(1);
        plain += Ms(start);
        robot.TouchDown(tap);
        start = Clock::now();
        robot.StepFrames(1);
        tapped += Ms(start);
        ++rounds;
        state.PauseTiming();
        // Read before the finger lifts or another frame runs, so a fill that shows one frame late
        // counts as missing. Once false, `shown` stays false for the remaining rounds.
        shown = shown && !(robot.ReadPixel(static_cast<int>(tap.x), static_cast<int>(tap.y)) == before);
        robot.TouchUp(tap);
        robot.StepSeconds(0.8); // the markers fade
        controller->Clear();    // the markers come back for the next round
        robot.StepFrames(2);
        // The bucket is picked again for the next round; if it cannot be tapped, the whole run is
        // reported as failed.
        if (!robot.TapUi("Bucket " + std::to_string(number))) {
            shown = false;
        }
        robot.StepFrames(2);
        state.ResumeTiming();
    }
    if (!shown) {
        state.SkipWithError("the fill did not show in the tap's frame");
    }
    // Share of a 2048 by 2048 canvas: a region of 1,048,576 pixels gives 0.25.
    state.counters["region_share"] = static_cast<double>(pixels) / (2048.0 * 2048.0);
    state.counters["plain_frame_ms"] = plain / rounds;
    state.counters["tap_frame_ms"] = tapped / rounds;
    // What the fill adds to a frame on average: 90 ms tapped and 60 ms plain over 10 rounds give 3
    // ms.
    state.counters["tap_adds_ms"] = (tapped - plain) / rounds;
    Engine::Reset();
}
BENCHMARK(BM_BucketTapFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
