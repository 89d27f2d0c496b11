#pragma once
// ParticleSystem: a renderer that emits, moves and draws many small textured quads (star bursts, sparkles,
// the finger trail).
//
// Index: value ranges · settings groups · the component (playing, simulation, drawing).
//
// Playing: Play() starts a cycle at time 0 (bursts fire again) where the emitter is now; particles already
// alive stay where they are. Emission ends after `duration` unless looping, or on Stop(). isPlaying() is
// true from Play() until emission has ended and the last particle has died; then `finished` is raised and
// the stop action runs. With playOnAwake the system plays at its first step after being enabled, so a
// builder (or a pool that stops it at once) sets it up first.
//
// Simulation runs in LateUpdate on scaled time, after everything that moves the emitter this frame. In World
// space particles keep the place they were born at; in Local space they move with the emitter. The same
// seed and steps give the same particles.

#include "platform/core/Color.h"
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"
#include "platform/fx/Gradient.h"
#include "platform/render/Renderer.h"
#include "platform/tween/AnimationCurve.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Platform {

class Texture;

// A value drawn anew for each particle between two bounds (a constant when they are equal).
struct MinMaxFloat {
    float min = 0;
    float max = 0;
    constexpr MinMaxFloat() = default;
    constexpr MinMaxFloat(float constant) : min(constant), max(constant) {} // NOLINT(google-explicit-constructor)
    constexpr MinMaxFloat(float min_, float max_) : min(min_), max(max_) {}
    constexpr float At(float share) const { return min + (max - min) * share; }
};

// A color drawn for each particle between two colors (component by component).
struct MinMaxColor {
    Color min = Color::White();
    Color max = Color::White();
    constexpr MinMaxColor() = default;
    constexpr MinMaxColor(Color constant) : min(constant), max(constant) {} // NOLINT(google-explicit-constructor)
    constexpr MinMaxColor(Color min_, Color max_) : min(min_), max(max_) {}
    constexpr Color At(float share) const { return Color::Lerp(min, max, share); }
};

enum class ParticleSimulationSpace : std::uint8_t { Local, World };
enum class ParticleStopAction : std::uint8_t { None, Disable, Destroy };
enum class ParticleStopBehavior : std::uint8_t { StopEmitting, StopEmittingAndClear };
// Where particles are born and which way they fly, in the emitter's x-y plane:
//   Point   at the centre, in every direction
//   Circle  inside the circle of `radius` (on its rim with emitFromEdge), away from the centre
//   Cone    a fan of half-angle `angle` around the emitter's up axis, from a base `radius` wide each side
//   Edge    along the emitter's x axis from -radius to +radius, flying up
enum class ParticleShapeType : std::uint8_t { Point, Circle, Cone, Edge };

struct ParticleBurst {
    float time = 0;         // seconds into the cycle
    MinMaxFloat count{30};  // particles, rounded to a whole number
    int cycles = 1;         // how many times it fires
    float interval = 0.01f; // seconds between its cycles
};

struct ParticleMainSettings {
    float duration = 5; // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;
    MinMaxFloat startLifetime{5}; // seconds
    MinMaxFloat startSpeed{5};    // world units per second
    MinMaxFloat startSize{1};     // world units across
    MinMaxFloat startRotation{0}; // degrees, counterclockwise
    MinMaxColor startColor;
    float gravityModifier = 0; // times ParticleSystem::gravity
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000; // particles beyond it are not born
    ParticleStopAction stopAction = ParticleStopAction::None;
};

struct ParticleEmissionSettings {
    bool enabled = true;          // off: no particles are born (time still runs), e.g. a trail between touches
    MinMaxFloat rateOverTime{10}; // particles per second, drawn again each cycle
    std::vector<ParticleBurst> bursts;
};

struct ParticleShapeSettings {
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 1;          // world units
    float angle = 25;          // cone half-angle, degrees
    bool emitFromEdge = false; // circle: on the rim only
};

struct ParticleColorOverLifetime {
    bool enabled = false;
    Gradient color; // over the particle's life 0..1, multiplies its start color
};

struct ParticleSizeOverLifetime {
    bool enabled = false;
    AnimationCurve size{Keyframe{0, 1}, Keyframe{1, 1}}; // over the life 0..1, multiplies the start size
};

struct ParticleRotationOverLifetime {
    bool enabled = false;
    MinMaxFloat angularVelocity{0}; // degrees per second, counterclockwise
};

struct Particle {
    Vector3 position; // in the simulation space
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0; // degrees
    float angularVelocity = 0;
    Color color = Color::White();
};

class ParticleSystem : public Renderer {
public:
    // World acceleration that main.gravityModifier scales (world units per second squared, y up).
    static inline Vector3 gravity{0, -9.81f, 0};

    ParticleMainSettings main;
    ParticleEmissionSettings emission;
    ParticleShapeSettings shape;
    ParticleColorOverLifetime colorOverLifetime;
    ParticleSizeOverLifetime sizeOverLifetime;
    ParticleRotationOverLifetime rotationOverLifetime;
    // With a fixed seed every Play gives the same particles; otherwise each Play draws a new seed.
    bool useAutoRandomSeed = true;
    std::uint32_t randomSeed = 0;

    // Raised once when a played system has finished, before its stop action.
    Event<> finished;

    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear();
    // Emits `count` particles at once where the emitter is (the system then plays until they die).
    void Emit(int count);
    // Advances by `seconds`; LateUpdate calls it with the frame's scaled time.
    void Simulate(float seconds);

    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    // Seconds into the current cycle.
    float time() const { return _time; }
    // Live particles, oldest first, in the simulation space.
    std::span<const Particle> particles() const { return _particles; }
    Vector3 WorldPosition(const Particle& particle) const;

    // The texture drawn without a material main texture: a soft white disc.
    static const std::shared_ptr<Texture>& DefaultTexture();

    void Collect(const Camera& camera, RenderList& out) override;

protected:
    void LateUpdate() override;
    void OnRendererEnable() override;
    void OnRendererDisable() override;

private:
    // Births of cycle time [from, to), which is the share [shareFrom, shareTo] of a step of `stepSeconds`.
    void EmitDuring(float from, float to, bool endInclusive, float shareFrom, float shareTo, float stepSeconds);
    // A new particle born `age` seconds ago at `share` of the way from the last emitter place to this one.
    void Spawn(float age, float share);
    void Advance(Particle& particle, float seconds) const;
    void Finish();
    float NextFloat();

    std::vector<Particle> _particles;
    std::uint64_t _random = 0;
    bool _seeded = false;
    float _time = 0;
    float _rate = 0;
    float _rateCarry = 0;
    Vector3 _lastEmitterPosition;
    Vector3 _emitterPosition;
    bool _playing = false;
    bool _emitting = false;
    bool _playOnEnablePending = false;
    bool _finishPending = false;
};

} // namespace Platform
