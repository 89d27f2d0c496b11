// Tween benchmarks: advancing many running float tweens, and starting and killing tweens every frame.
// Allocations are counted by replacing the global operator new in this program.

#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
std::atomic<long> g_allocations{0};
}

// The replacements pair malloc with free; GCC sees free on a pointer from operator new once it inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace Platform;

constexpr float FRAME = 1.0f / 60;

Tween FloatTween(float& value, float end, float duration) {
    return Tween::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
}

void BM_AdvanceFloatTweens(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        FloatTween(values[i], 1, 1.0f + static_cast<float>(i % 7)).SetLoops(-1, LoopType::Yoyo);
    }
    Tweens::Update(FRAME, FRAME);
    for (auto _ : state) {
        Tweens::Update(FRAME, FRAME);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = static_cast<double>(count);
    Tweens::KillAll();
}
BENCHMARK(BM_AdvanceFloatTweens)->Arg(10000)->Unit(benchmark::kMillisecond);

// One frame: start `count` tweens (every tenth a two-item sequence), advance, kill them all.
void StartAndKillPerFrame(std::vector<float>& values, std::vector<Tween>& handles) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i % 10 == 0) {
            Sequence sequence = Sequence::Create();
            sequence.Append(FloatTween(values[i], 1, 0.5f)).Join(FloatTween(values[i], 2, 0.25f));
            handles[i] = sequence;
        } else {
            handles[i] = FloatTween(values[i], 1, 0.5f).SetEase(Ease::OutBack).OnComplete([] {});
        }
    }
    Tweens::Update(FRAME, FRAME);
    for (Tween& handle : handles) {
        handle.Kill();
    }
}

void BM_StartAndKill(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    long warmUpStart = g_allocations.load();
    std::vector<float> values(count, 0.0f);
    std::vector<Tween> handles(count);
    for (int warmUp = 0; warmUp < 3; ++warmUp) {
        StartAndKillPerFrame(values, handles);
    }
    // Never zero (the two vectors at least): shows that the counting works.
    state.counters["allocations_set_up"] = static_cast<double>(g_allocations.load() - warmUpStart);
    long before = g_allocations.load();
    for (auto _ : state) {
        StartAndKillPerFrame(values, handles);
    }
    long allocations = g_allocations.load() - before;
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartAndKill)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
