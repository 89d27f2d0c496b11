// A change of screen between two light scenes through the transition scene, drawn headless at 1920x1080:
// the frame work of the whole change (the frames' own time, not the picture decoding they wait for) and its
// longest frame.

#include "app/BuildList.h"

#include "shell/SceneFlow/SceneLoader.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Display.h"
#include "platform/render/RenderResources.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

using namespace Platform;
using Clock = std::chrono::steady_clock;

void BM_ChangeOfScreen(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Display::OpenHeadless(1920, 1080);
    App::RegisterScenes();
    RenderResources::SetBackgroundDecoding(true); // as in a window: pictures decode off the frame
    SceneManager::LoadScene("MainMenu");
    Engine::StepFrames(3);
    const char* targets[] = {"SubMenu", "MainMenu"};
    int next = 0;
    double longest = 0;
    double total = 0;
    int changes = 0;
    for (auto _ : state) {
        const char* target = targets[next];
        next = 1 - next;
        Coloring1::Common::SceneLoader::LoadSceneByName(target);
        double work = 0;
        bool arrived = false;
        for (int frame = 0; frame < 600 && !arrived; ++frame) {
            // Frames here follow each other with no time between: pictures that decode off the frame would
            // otherwise not be ready for many frames. Their decoding is waited for outside the frame's time.
            state.PauseTiming();
            RenderResources::FinishPendingLoads();
            state.ResumeTiming();
            auto frameStart = Clock::now();
            Engine::RunFrame();
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
            longest = std::max(longest, ms);
            work += ms;
            arrived = SceneManager::GetActiveScene()->Name() == target &&
                      !Coloring1::Common::SceneLoader::_sceneLoaderCoroutine.IsRunning();
        }
        if (!arrived) {
            state.SkipWithError("the change of screen did not finish");
            break;
        }
        total += work;
        ++changes;
    }
    state.counters["change_ms"] = total / changes;
    state.counters["longest_frame_ms"] = longest;
    Engine::Reset();
    Display::Close();
}
BENCHMARK(BM_ChangeOfScreen)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
