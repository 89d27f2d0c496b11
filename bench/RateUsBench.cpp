// Opening the rate prompt over the sub-menu and the rate dialog over the main menu, headless at 1920x1080:
// the longest frame from the request until the prompt has scaled in (and the dialog's first frames).

#include "app/BuildList.h"
#include "rateus/RateUsOpener.h"
#include "rateus/RateusController.h"
#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"
#include "shell/SceneFlow/CategoryData.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/device/RateDialog.h"
#include "platform/input/BackKey.h"
#include "platform/render/Display.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

using namespace Platform;
using Clock = std::chrono::steady_clock;

constexpr int OPEN_FRAMES = 30; // the prompt scales in over 0.3 s

void Open(const char* scene) {
    Log::SetStderrEnabled(false);
    AudioMixer::Init(AudioMode::Silent);
    Display::OpenHeadless(1920, 1080);
    Coloring1::Menu::CategoryData::categoryType = Coloring1::Menu::CategoryType::Animals;
    App::RegisterScenes();
    SceneManager::LoadScene(scene);
    Engine::StepFrames(120);
}

void Close() {
    Engine::Reset();
    Display::Close();
}

double Ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// Times every frame from `request` on; the iteration time is the longest of them.
template <typename Request, typename Dismiss>
void LongestFrames(benchmark::State& state, Request request, Dismiss dismiss) {
    double longest = 0, first = 0, later = 0;
    for (auto _ : state) {
        double iteration = 0;
        for (int i = 0; i < OPEN_FRAMES; ++i) {
            auto start = Clock::now();
            if (i == 0) {
                request(); // built within the first frame, as a component's call would be
            }
            Engine::StepFrames(1);
            double ms = Ms(start);
            iteration = std::max(iteration, ms);
            (i == 0 ? first : later) = std::max(i == 0 ? first : later, ms);
        }
        state.SetIterationTime(iteration / 1000);
        longest = std::max(longest, iteration);
        dismiss();
        Engine::StepFrames(OPEN_FRAMES + 10);
    }
    state.counters["longest_ms"] = longest;
    state.counters["first_ms"] = first; // the frame that builds it
    state.counters["later_ms"] = later; // the frames of its scale-in
}

void BM_PromptOpensOverTheSubMenu(benchmark::State& state) {
    Open("SubMenu");
    LongestFrames(
        state, [] { ::Messaging::Signals::Get<Coloring1::RateUs::RateShowSignal>().Dispatch(); },
        [] {
            if (auto* prompt = FindObjectOfType<Coloring1::RateUs::RateusController>()) {
                prompt->NoClicked();
            }
        });
    Close();
}
BENCHMARK(BM_PromptOpensOverTheSubMenu)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_DialogOpensOverTheMainMenu(benchmark::State& state) {
    Open("MainMenu");
    LongestFrames(
        state, [] { RateDialog::Show(Coloring1::RateUs::RateUsOpener::DialogText(), {}); }, [] { BackKey::Press(); });
    Close();
}
BENCHMARK(BM_DialogOpensOverTheMainMenu)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
