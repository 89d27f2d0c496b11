// The grown-ups' screens drawn headless at 1920x1080: a frame of the zone while a sound switch slides, the
// frame after a confirmed language, and the work from a passed number gate to the zone's first idle frame (the
// transition's timed waits are stepped, not waited for: the figure is the cost of the frames, the waits are the scene
// flow's own).

#include "app/BuildList.h"
#include "parental/Language/LanguageSetter.h"
#include "parental/ParentalGateCreator.h"
#include "parental/ParentalZoneOpener.h"
#include "parental/Switcher.h"
#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"
#include "shell/SceneFlow/CategoryData.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/device/localization/Localization.h"
#include "platform/render/Display.h"
#include "platform/ui/Button.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <deque>

namespace {

using namespace Platform;
using Coloring1::Menu::ParentalGate::ParentalGateCreator;
using Coloring1::ParentalZone::UI::Switcher;
using Clock = std::chrono::steady_clock;

void Open(const char* scene) {
    Log::SetStderrEnabled(false);
    Display::OpenHeadless(1920, 1080);
    Coloring1::Menu::CategoryData::categoryType = Coloring1::Menu::CategoryType::Animals;
    App::RegisterScenes();
    SceneManager::LoadScene(scene);
    Engine::StepFrames(60);
}

void Close() {
    Engine::Reset();
    Display::Close();
}

double Ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

void BM_ZoneSwitchFrame(benchmark::State& state) {
    Open("ParentalZone version 2");
    auto* music = FindObjectOfType<Switcher>();
    if (!music) {
        state.SkipWithError("no switch in the zone");
        Close();
        return;
    }
    double longest = 0;
    for (auto _ : state) {
        if (auto* knob = music->_button.Get(); knob && knob->interactable()) {
            knob->onClick.Invoke(); // as a tap does; the knob then slides for 0.2 s
        }
        auto start = Clock::now();
        Engine::StepFrames(1);
        longest = std::max(longest, Ms(start));
        benchmark::DoNotOptimize(Display::Frame().data());
    }
    state.counters["longest_ms"] = longest;
    Close();
}
BENCHMARK(BM_ZoneSwitchFrame)->Unit(benchmark::kMillisecond);

void BM_PassedGateToZoneIdle(benchmark::State& state) {
    double frames = 0;
    for (auto _ : state) {
        Open("MainMenu");
        auto* opener = FindObjectOfType<Coloring1::Menu::MainMenu::ParentalZoneOpener>();
        if (opener) {
            opener->OpenParentalZoneWithParentalGate();
        }
        auto* gate = FindObjectOfType<ParentalGateCreator>();
        if (!gate) {
            state.SkipWithError("the parents' button opened no gate");
            Close();
            return;
        }
        auto start = Clock::now();
        for (int digit : std::deque<int>(gate->NumbersToCheck())) {
            gate->OnNumberTapped(digit);
        }
        int stepped = 0;
        for (; stepped < 600; ++stepped) {
            Engine::StepFrames(1);
            if (SceneManager::GetActiveScene()->Name() == "ParentalZone version 2" && Display::lastRegions.empty()) {
                break;
            }
        }
        state.SetIterationTime(Ms(start) / 1000);
        frames += stepped;
        Close();
    }
    // Frames from the pass to the zone's first frame that draws nothing.
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PassedGateToZoneIdle)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A confirmed language: every text of the zone is set again and the frame lays out and draws them. The
// languages take turns, so most frames also bring a script's glyphs into the atlas for the first time.
void BM_LanguageConfirmFrame(benchmark::State& state) {
    Open("ParentalZone version 2");
    for (auto* root : SceneManager::GetActiveScene()->RootObjects()) {
        if (auto* tab = root->Find("Language Tab")) {
            tab->GetComponent<UI::Button>()->onClick.Invoke();
        }
    }
    Engine::StepFrames(2);
    auto* setter = FindObjectOfType<Coloring1::ParentalZone::Language::LanguageSetter>();
    if (!setter) {
        state.SkipWithError("no language setter in the zone");
        Close();
        return;
    }
    int count = 0;
    for (const auto& info : Localization::Languages()) {
        count += info.enabled ? 1 : 0;
    }
    int next = 0;
    double longest = 0;
    for (auto _ : state) {
        next = (next + 1) % count;
        setter->SetLanguageID(next);
        auto start = Clock::now();
        setter->SetLanguage();
        Engine::StepFrames(1);
        longest = std::max(longest, Ms(start));
        benchmark::DoNotOptimize(Display::Frame().data());
    }
    state.counters["longest_ms"] = longest;
    Close();
}
BENCHMARK(BM_LanguageConfirmFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
