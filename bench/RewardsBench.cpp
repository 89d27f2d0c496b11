// Rewards of free coloring at 1920x1080, headless: what a camera press adds to its frame (the grab alone,
// the button with its flash, and a grab while the flash shows), the worker's encode of the grabbed square, and the
// allocations of 20 stroke ends a second for 10 s (stars and sparkle) once the pools have grown.

#include "CountingAllocations.h"
#include "FreeColoringPage.h"

#include "app/BuildList.h"
#include "coloring/ColoringCanvasInput.h"
#include "coloring/Effects/StarEffect.h"
#include "coloring/Screenshot/ScreenShotPreparing.h"
#include "shell/SceneFlow/AppData.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/device/GallerySaver.h"
#include "platform/paint/CanvasController.h"
#include "platform/paint/PageConfig.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Texture.h"
#include "platform/testing/Robot.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <time.h>
#include <unistd.h>

namespace {

using namespace Platform;
using Clock = std::chrono::steady_clock;
using Coloring1::Paintingzone::ColoringCanvasInput;
using Coloring1::Paintingzone::ScreenShotPreparing;
using Coloring1::Paintingzone::StarEffect;
constexpr const char* PAGE = "animals/animals-bunny";

double Ms(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// The calling thread's processor time in ms: on a shared machine the wall time of a frame also holds the
// time other programs had the core.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void OpenScene(Testing::Robot& robot) {
    OpenFreeColoringPage(robot, PAGE, 120);
}

// The press frame against a plain frame. "grab": the grab alone (a copy of the square; the encode and the
// save start off the frame). "press": the camera button, which also starts the flash. "flash": a second
// grab while the flash shows, which draws the screen again without it.
enum class Press { Grab = 0, Button = 1, DuringFlash = 2 };

void BM_CameraPressFrame(benchmark::State& state) {
    const auto press = static_cast<Press>(state.range(0));
    // The pictures go to a folder of the run's own, not to the user's.
    const auto pictures = std::filesystem::temp_directory_path() / ("cg-bench-pictures-" + std::to_string(::getpid()));
    Paths::SetPicturesOverride(pictures);
    Testing::Robot robot(1920, 1080);
    OpenScene(robot);
    auto* screenshot = FindObjectOfType<ScreenShotPreparing>();
    double plain = 0, pressed = 0, plainCpu = 0, pressedCpu = 0;
    int rounds = 0;
    for (auto _ : state) {
        if (press == Press::DuringFlash) {
            screenshot->OnSaveScreenshotPress();
            robot.StepSeconds(0.4); // the flash at most of its brightness
        }
        auto start = Clock::now();
        double cpu = ThreadCpuMs();
        robot.StepFrames(1);
        plain += Ms(start);
        plainCpu += ThreadCpuMs() - cpu;
        if (press == Press::Button) {
            screenshot->OnSaveScreenshotPress();
        } else {
            screenshot->SaveScreenshot();
        }
        start = Clock::now();
        cpu = ThreadCpuMs();
        robot.StepFrames(1);
        pressed += Ms(start);
        pressedCpu += ThreadCpuMs() - cpu;
        ++rounds;
        state.PauseTiming();
        GallerySaver::WaitForPending();
        robot.StepSeconds(1.2);
        state.ResumeTiming();
    }
    state.counters["plain_frame_ms"] = plain / rounds;
    state.counters["press_frame_ms"] = pressed / rounds;
    state.counters["press_adds_ms"] = (pressed - plain) / rounds;
    // The main thread's processor time alone (the grab runs there; the workers' share of drawing is not in it).
    state.counters["press_adds_cpu_ms"] = (pressedCpu - plainCpu) / rounds;
    Engine::Reset();
    std::error_code error;
    std::filesystem::remove_all(pictures, error);
}
BENCHMARK(BM_CameraPressFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgNames({"grab0_button1_flash2"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// The worker's share: the JPEG of the 1080 x 1080 square (what the frame never waits for).
void BM_EncodeGrabbedSquare(benchmark::State& state) {
    Testing::Robot robot(1920, 1080);
    OpenScene(robot);
    Texture2D square(1080, 1080, TextureFormat::RGB24);
    square.ReadPixels({310, 0, 1080, 1080}, 0, 0);
    square.Apply();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto job = square.EncodeAsync(ImageFileType::Jpeg);
        job->Wait();
        bytes = job->Result().Value().size();
    }
    state.counters["jpeg_kib"] = static_cast<double>(bytes) / 1024;
    Engine::Reset();
}
BENCHMARK(BM_EncodeGrabbedSquare)->Unit(benchmark::kMillisecond);

// 20 stroke ends a second for 10 s of game time, after 10 s of the same that let the pools and the kept
// buffers grow to what the bursts need at their most; against the same frames without strokes, so what the
// page's own frames allocate is told apart. The sound device is the real one
// (SDL's dummy driver), whose plays are not written down as the silent test back-end does.
void BM_StrokeEndAllocations(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioMixer::Init(AudioMode::Device);
    Testing::Robot robot(1920, 1080);
    OpenScene(robot);
    auto* input = FindObjectOfType<ColoringCanvasInput>();
    auto* stars = FindObjectOfType<StarEffect>();
    auto run = [&](bool strokes, int seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (strokes && frame % 3 == 0) {
                float x = static_cast<float>((frame / 3) % 20) * 40 - 400;
                input->OnDrawEnd.Invoke({x, 100});
            }
            robot.StepFrames(1);
        }
    };
    long withStrokes = 0, without = 0;
    for (auto _ : state) {
        run(true, 10); // the pools grow to the bursts and sounds that overlap
        long before = CountingAllocations::all.load();
        run(true, 10);
        withStrokes = CountingAllocations::all.load() - before;
        before = CountingAllocations::all.load();
        run(false, 10);
        without = CountingAllocations::all.load() - before;
    }
    state.counters["allocs_with_strokes"] = static_cast<double>(withStrokes);
    state.counters["allocs_without"] = static_cast<double>(without);
    state.counters["allocs_of_strokes"] = static_cast<double>(withStrokes - without);
    state.counters["bursts"] = static_cast<double>(stars->BurstCount());
    Engine::Reset();
    AudioMixer::Init(AudioMode::Silent);
}
BENCHMARK(BM_StrokeEndAllocations)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
