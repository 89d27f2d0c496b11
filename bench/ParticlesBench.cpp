// Particle costs: 2,000 live particles simulated, and simulated and drawn into a full-HD headless frame.

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Material.h"

#include <benchmark/benchmark.h>

using namespace Platform;

namespace {

constexpr float FRAME = 1.0f / 60;

enum class Spread { Fountain, AcrossTheScreen };

// Steady state: 2,000 a second born, each living a second, so 2,000 are alive at any time. Sizes are those
// of stars and sparkles on a 1080-pixel screen (a camera of 540 units: one unit per pixel). A fountain
// crowds them into a few hundred rows in the middle; the other spread rises from the whole bottom edge.
ParticleSystem* Particles(Spread spread) {
    auto* cameraObject = SceneObject::Create("Camera");
    cameraObject->transform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->orthographicSize = 540;
    auto* system = SceneObject::Create("Particles")->AddComponent<ParticleSystem>();
    system->useAutoRandomSeed = false;
    system->randomSeed = 1;
    system->main.maxParticles = 2000;
    system->main.startLifetime = 1;
    system->main.startSpeed = {100, 500};
    system->main.startSize = {12, 28};
    system->main.startRotation = {0, 360};
    system->main.startColor = MinMaxColor(Color{1, 0.8f, 0.2f, 1}, Color{1, 0.4f, 0.6f, 1});
    system->main.gravityModifier = 30;
    system->main.simulationSpace = ParticleSimulationSpace::World;
    system->shape.type = ParticleShapeType::Circle;
    system->shape.radius = 50;
    system->emission.rateOverTime = 2000;
    if (spread == Spread::AcrossTheScreen) {
        system->transform().SetPosition({0, -560, 0});
        system->shape.type = ParticleShapeType::Edge;
        system->shape.radius = 960;
        system->main.startSpeed = {500, 1100};
        system->main.gravityModifier = 0;
    }
    system->colorOverLifetime.enabled = true;
    system->colorOverLifetime.color = Gradient{{0, Color::White()}, {1, Color{1, 1, 1, 0}}};
    system->sizeOverLifetime.enabled = true;
    system->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0.4f);
    system->rotationOverLifetime.enabled = true;
    system->rotationOverLifetime.angularVelocity = {-90, 90};
    system->material().blend = BlendMode::Additive;
    system->Play();
    for (int i = 0; i < 90; ++i) {
        system->Simulate(FRAME);
    }
    return system;
}

void BM_Simulate2000Particles(benchmark::State& state) {
    auto* system = Particles(Spread::Fountain);
    for (auto _ : state) {
        system->Simulate(FRAME);
        benchmark::DoNotOptimize(system->particles().data());
    }
    state.counters["particles"] = static_cast<double>(system->particleCount());
    Engine::Reset();
}
BENCHMARK(BM_Simulate2000Particles)->Unit(benchmark::kMicrosecond);

// One frame: simulation, quads, and drawing a 1920 x 1080 frame (its clear included).
void BM_SimulateAndDraw2000Particles(benchmark::State& state) {
    Display::OpenHeadless(1920, 1080);
    auto* system = Particles(static_cast<Spread>(state.range(0)));
    for (auto _ : state) {
        system->Simulate(FRAME);
        Display::RenderFrame();
        benchmark::DoNotOptimize(Display::Frame().data());
    }
    state.counters["particles"] = static_cast<double>(system->particleCount());
    Engine::Reset();
    Display::Close();
}
BENCHMARK(BM_SimulateAndDraw2000Particles)
    ->ArgName("acrossTheScreen")
    ->Arg(static_cast<int>(Spread::Fountain))
    ->Arg(static_cast<int>(Spread::AcrossTheScreen))
    ->Unit(benchmark::kMillisecond);

// The frame without particles. Nothing in it changes, so nothing is drawn: what the frames above cost is
// their particles and the region those cover.
void BM_EmptyFrame(benchmark::State& state) {
    Display::OpenHeadless(1920, 1080);
    auto* cameraObject = SceneObject::Create("Camera");
    cameraObject->AddComponent<Camera>()->orthographicSize = 540;
    for (auto _ : state) {
        Display::RenderFrame();
        benchmark::DoNotOptimize(Display::Frame().data());
    }
    Engine::Reset();
    Display::Close();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
