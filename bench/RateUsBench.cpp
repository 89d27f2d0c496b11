// Opening the rate prompt over the sub-menu and the rate dialog over the main menu, headless at 1920x1080:
// the longest frame from the request until the prompt has scaled in (and the dialog's first frames). Also
// the road the prompt takes in the app: after a finished page the sub-menu opens through the transition
// screen with the prompt, the first time in the run and again later, beside the same change without it.

#include "app/BuildList.h"
#include "menu/SubMenu/IconPictures.h"
#include "rateus/RateUsOpener.h"
#include "rateus/RateUsPrefs.h"
#include "rateus/RateusController.h"
#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"
#include "shell/SceneFlow/CategoryData.h"
#include "shell/SceneFlow/SceneLoader.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/device/RateDialog.h"
#include "platform/input/BackKey.h"
#include "platform/render/Display.h"
#include "platform/render/RenderResources.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

namespace {

using namespace Platform;
using Clock = std::chrono::steady_clock;

constexpr int OPEN_FRAMES = 30; // the prompt scales in over 0.3 s

std::filesystem::path DataDir() {
    return std::filesystem::temp_directory_path() / ("cg-rateus-bench-" + std::to_string(getpid()));
}

// A fresh install each time: no stored Yes, and an empty event queue (a queue left by earlier runs would
// make the first logged event read it all).
void Open(const char* scene) {
    std::filesystem::remove_all(DataDir());
    Paths::SetPersistentDataOverride(DataDir());
    Log::SetStderrEnabled(false);
    AudioMixer::Init(AudioMode::Silent);
    Display::OpenHeadless(1920, 1080);
    Coloring1::Menu::CategoryData::categoryType = Coloring1::Menu::CategoryType::Animals;
    App::RegisterScenes();
    SceneManager::LoadScene(scene);
    // Settled: every picture of the sub-menu decoded and shown, so that nothing but the prompt changes.
    for (int frame = 0; frame < 600; ++frame) {
        RenderResources::FinishPendingLoads();
        Engine::StepFrames(1);
        if (frame >= 120 && Coloring1::Menu::SubMenu::IconPictures::PendingCount() == 0 &&
            MainThread::PendingCount() == 0) {
            break;
        }
    }
}

void Close() {
    Engine::Reset();
    Display::Close();
    Paths::ClearOverrides();
    std::filesystem::remove_all(DataDir());
}

double Ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// The processor time of every thread of the process: the frame's work, which other load on the machine
// stretches in wall time but does not change.
double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Times every frame from `request` on; the iteration time is the longest of them.
template <typename Request, typename Dismiss>
void LongestFrames(benchmark::State& state, Request request, Dismiss dismiss) {
    double longest = 0, first = 0, later = 0, firstCpu = 0, laterCpu = 0;
    for (auto _ : state) {
        double iteration = 0;
        for (int i = 0; i < OPEN_FRAMES; ++i) {
            auto start = Clock::now();
            double cpu = CpuMs();
            if (i == 0) {
                request(); // built within the first frame, as a component's call would be
            }
            Engine::StepFrames(1);
            double ms = Ms(start);
            cpu = CpuMs() - cpu;
            iteration = std::max(iteration, ms);
            (i == 0 ? first : later) = std::max(i == 0 ? first : later, ms);
            (i == 0 ? firstCpu : laterCpu) = std::max(i == 0 ? firstCpu : laterCpu, cpu);
        }
        state.SetIterationTime(iteration / 1000);
        longest = std::max(longest, iteration);
        dismiss();
        Engine::StepFrames(OPEN_FRAMES + 10);
    }
    state.counters["longest_ms"] = longest;
    state.counters["first_ms"] = first; // the frame that builds it
    state.counters["later_ms"] = later; // the frames of its scale-in
    state.counters["first_cpu_ms"] = firstCpu;
    state.counters["later_cpu_ms"] = laterCpu;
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

struct ChangeFrames {
    double behind = 0; // the longest frame while the transition screen covers the change (the build)
    double shown = 0;  // the longest frame from the one the scene first shows in, `extra` frames on
    double shownCpu = 0;
};

// Runs frames until `scene` is shown and the transition has ended, then `extra` more. The pictures'
// decoding, off the frame in a window, is waited for outside the frames' time.
ChangeFrames ChangeTo(const char* scene, int extra) {
    Coloring1::Common::SceneLoader::LoadSceneByName(scene);
    ChangeFrames frames;
    int after = -1;
    for (int frame = 0; frame < 600 && after < extra; ++frame) {
        RenderResources::FinishPendingLoads();
        auto start = Clock::now();
        double cpu = CpuMs();
        Engine::RunFrame();
        double ms = Ms(start);
        bool shown = SceneManager::GetActiveScene()->Name() == scene;
        double& longest = shown ? frames.shown : frames.behind;
        longest = std::max(longest, ms);
        if (shown) {
            frames.shownCpu = std::max(frames.shownCpu, CpuMs() - cpu);
        }
        if (after >= 0) {
            ++after;
        } else if (shown && !Coloring1::Common::SceneLoader::_sceneLoaderCoroutine.IsRunning()) {
            after = 0;
        }
    }
    return frames;
}

// Main menu → sub-menu after a finished page, with the prompt when state.range(0) is 1 (as in the app: it
// is built with the sub-menu), without it when 0. The iteration time is the longest frame the child sees;
// the first change of the run (fonts and art not loaded yet) is counted apart from the later ones.
void BM_SubMenuAfterAPage(benchmark::State& state) {
    const bool prompt = state.range(0) == 1;
    Open("MainMenu");
    RenderResources::SetBackgroundDecoding(true);
    ChangeFrames first{-1, -1, -1}, later;
    for (auto _ : state) {
        if (prompt) {
            Coloring1::RateUs::RateUsPrefs::GamePlayed();
        }
        ChangeFrames frames = ChangeTo("SubMenu", OPEN_FRAMES);
        state.SetIterationTime(frames.shown / 1000);
        if (first.shown < 0) {
            first = frames;
        } else {
            later.behind = std::max(later.behind, frames.behind);
            later.shown = std::max(later.shown, frames.shown);
            later.shownCpu = std::max(later.shownCpu, frames.shownCpu);
        }
        if (auto* shown = FindObjectOfType<Coloring1::RateUs::RateusController>()) {
            shown->NoClicked();
        }
        ChangeTo("MainMenu", OPEN_FRAMES);
    }
    state.counters["first_build_ms"] = first.behind;
    state.counters["first_shown_ms"] = first.shown;
    state.counters["later_build_ms"] = later.behind;
    state.counters["later_shown_ms"] = later.shown;
    state.counters["first_shown_cpu_ms"] = first.shownCpu;
    state.counters["later_shown_cpu_ms"] = later.shownCpu;
    RenderResources::SetBackgroundDecoding(false);
    Close();
}
BENCHMARK(BM_SubMenuAfterAPage)->Arg(0)->Arg(1)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
