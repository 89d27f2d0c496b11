// 2D triggers: 500 dots against 2 colliders that move every frame.

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/fx/Collider2D.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace Platform;

namespace {

void BM_TriggersFiveHundredDotsTwoMovers(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    for (int i = 0; i < 500; ++i) {
        auto* dot = SceneObject::Create("Dot");
        // Dots stand 4 units apart along a wave, from x = -1000 for the first to 996 for the last,
        // with y within 300 of zero.
        dot->transform().SetPosition({-1000.0f + 4.0f * static_cast<float>(i), 300.0f * std::sin(0.05f * i)});
        dot->AddComponent<CircleCollider2D>()->radius = 12;
    }
    SceneObject* movers[2];
    for (auto*& mover : movers) {
        mover = SceneObject::Create("Finger");
        mover->AddComponent<CircleCollider2D>()->radius = 40;
        mover->AddComponent<Rigidbody2D>();
    }
    float t = 0;
    for (auto _ : state) {
        // Time advances by a fixed step per iteration, not by the clock, so the movers take the
        // same path in every run. They stay within 900 by 300 units, among the dots: the first
        // iteration puts mover 0 near (14, 300) and mover 1 near (900, 10).
        t += 0.016f;
        movers[0]->transform().SetPosition({900 * std::sin(t), 300 * std::cos(t * 1.3f)});
        movers[1]->transform().SetPosition({900 * std::cos(t * 0.7f), 300 * std::sin(t * 2.1f)});
        Engine::RunFrame();
    }
    Engine::Reset();
}
BENCHMARK(BM_TriggersFiveHundredDotsTwoMovers)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
