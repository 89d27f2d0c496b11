// Engine overhead of a frame, signal dispatch and routine resumption.

#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <benchmark/benchmark.h>

using namespace Platform;

namespace {

// DoNotOptimize makes the compiler treat the count as used, so the increment stays in the measured
// frame.
struct Ticking : Component {
    int ticks = 0;
    void Update() override { benchmark::DoNotOptimize(++ticks); }
};
struct Idle : Component {};

// 10,000 active objects, 2,000 of which have an Update: the frame's cost beyond the Updates themselves.
void BM_FrameWith10000Objects(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    for (int i = 0; i < 10000; ++i) {
        auto* object = SceneObject::Create("Object");
        // True for 0, 5, 10 and so on up to 9995, which gives the 2,000 ticking objects; the other
        // 8,000 get the empty Idle.
        if (i % 5 == 0) {
            object->AddComponent<Ticking>();
        } else {
            object->AddComponent<Idle>();
        }
    }
    // Work done only in the first frame after the objects are made falls here, outside the timing.
    Engine::RunFrame();
    for (auto _ : state) {
        Engine::RunFrame();
    }
    Engine::Reset();
}
BENCHMARK(BM_FrameWith10000Objects)->Unit(benchmark::kMicrosecond);

struct Listener {
    int hits = 0;
    void OnDots(int count) { hits += count; }
};

void BM_SignalDispatchTenHandlers(benchmark::State& state) {
    using Coloring1::PaintingZone::Glowing::SignalEvents::DotPointsCreatedSignal;
    Listener listeners[10];
    auto& signal = Messaging::Signals::Get<DotPointsCreatedSignal>();
    for (auto& listener : listeners) {
        signal.AddListener(&listener, &Listener::OnDots);
    }
    for (auto _ : state) {
        signal.Dispatch(1);
    }
    // The signal is held by reference and was given pointers into this stack array, so every
    // listener has to be removed before the function returns.
    for (auto& listener : listeners) {
        signal.RemoveListener(&listener, &Listener::OnDots);
    }
    benchmark::DoNotOptimize(listeners[0].hits);
}
BENCHMARK(BM_SignalDispatchTenHandlers);

// Never finishes: after each resumption it waits for the next frame again, so every timed frame
// has the same 10,000 routines to resume.
Routine EveryFrame() {
    for (;;) {
        co_await NextFrame();
    }
}

// A frame in which 10,000 routines each wait one frame and are resumed.
void BM_Resume10000Routines(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    // Idle has no Update, so the host adds none to the measured frame.
    auto* host = SceneObject::Create("Host")->AddComponent<Idle>();
    for (int i = 0; i < 10000; ++i) {
        host->StartRoutine(EveryFrame());
    }
    for (auto _ : state) {
        Engine::RunFrame();
    }
    Engine::Reset();
}
BENCHMARK(BM_Resume10000Routines)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
