/*
 * Runs a particle effect from birth to drawing. Simulate does the timed work: it moves the living
 * particles, cuts the step into slices at cycle ends and passes each slice to EmitDuring, which
 * turns bursts and rate into Spawn calls. Emit calls Spawn directly, without a running cycle.
 * Random values come from the single `_random` stream, so the number and order of draws decide
 * what a fixed seed produces. Collect then turns the stored particles into quads without changing
 * them.
 */
#include "platform/fx/ParticleSystem.h"

#include "platform/core/RunSeed.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform {
namespace {

constexpr float DEG = std::numbers::pi_v<float> / 180.0f;
// A cycle shorter than this would spin the emission loop; durations are held at it.
constexpr float MIN_DURATION = 1e-3f;

// Steps `state` in place and returns a scrambled copy of it, so each call yields a new value and
// the state alone decides everything that follows.
std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The counter is set up on the first call and shared by all systems, so two systems started in the
// same frame still get different seeds.
std::uint64_t NextAutoSeed() {
    static std::uint64_t counter = RunSeed::Draw64(0x5EEDull);
    return SplitMix(counter);
}

Vector3 Rotate2D(Vector3 v, float degrees) {
    float c = std::cos(degrees * DEG);
    float s = std::sin(degrees * DEG);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

std::shared_ptr<Texture> MakeSoftDisc() {
    constexpr int SIZE = 32;
    auto texture = std::make_shared<Texture2D>(SIZE, SIZE);
    std::vector<Color32> pixels(static_cast<std::size_t>(SIZE) * SIZE);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            // Texel centres map into -1..1: x = 0 gives -0.96875 and x = 31 gives 0.96875.
            // Dividing the distance by 1 - 1/32, also 0.96875, puts the middle of each side at
            // exactly 1, where alpha reaches 0.
            float dx = (static_cast<float>(x) + 0.5f) / SIZE * 2 - 1;
            float dy = (static_cast<float>(y) + 0.5f) / SIZE * 2 - 1;
            // Faded out by the centres of the outermost texels: a clear rim lets the rasterizer skip the
            // pixels at a particle's edge.
            float d = std::sqrt(dx * dx + dy * dy) / (1 - 1.0f / SIZE);
            float alpha = std::clamp(1.0f - d, 0.0f, 1.0f);
            // Smoothstep on alpha: 0.5 stays 0.5, but the slope is flat at both ends, so neither
            // the centre nor the rim shows a crease.
            pixels[static_cast<std::size_t>(y) * SIZE + static_cast<std::size_t>(x)] =
                Color32::From(Color{1, 1, 1, alpha * alpha * (3 - 2 * alpha)});
        }
    }
    texture->SetPixels32(pixels);
    texture->Apply();
    texture->SetName("Default-Particle");
    return texture;
}

} // namespace

const std::shared_ptr<Texture>& ParticleSystem::DefaultTexture() {
    static const std::shared_ptr<Texture> texture = MakeSoftDisc();
    return texture;
}

// Keeps the top 24 bits and scales them by 2^-24. A float holds 24 bits exactly, so the result
// lies in [0, 1) and cannot round up to 1.
float ParticleSystem::NextFloat() {
    return static_cast<float>(SplitMix(_random) >> 40) * (1.0f / 16777216.0f);
}

void ParticleSystem::Play() {
    _playOnEnablePending = false;
    _finishPending = false;
    _playing = true;
    _emitting = true;
    _time = 0;
    _rateCarry = 0;
    _random = useAutoRandomSeed ? NextAutoSeed() : randomSeed;
    _seeded = true;
    // The first draw after seeding. Moving it behind other draws would change every effect that
    // uses a fixed seed.
    _rate = std::max(0.0f, emission.rateOverTime.At(NextFloat()));
    // A restart at a new place must not streak from the old one.
    _emitterPosition = transform().Position();
    _lastEmitterPosition = _emitterPosition;
}

// With particles still alive only emission ends here, and Simulate finishes the system once the
// last one dies. A Play before the next step clears the pending finish, so `finished` is not
// raised for the stopped run.
void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    _playOnEnablePending = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
        _particles.clear();
    }
    _emitting = false;
    if (_playing && _particles.empty()) {
        // Nothing left to watch: isPlaying answers false at once; the event and stop action follow at the next step.
        _playing = false;
        _finishPending = true;
    }
}

void ParticleSystem::Clear() {
    _particles.clear();
}

// Leaves `_emitting` alone, so an idle system starts no cycle. It seeds only if nothing has
// before; repeated calls therefore continue one random sequence instead of repeating the same
// particles.
void ParticleSystem::Emit(int count) {
    _playOnEnablePending = false;
    _emitterPosition = transform().Position();
    if (!_seeded) {
        _random = useAutoRandomSeed ? NextAutoSeed() : randomSeed;
        _seeded = true;
    }
    for (int i = 0; i < count; ++i) {
        // Age 0 and share 1 mean born now, at the emitter's current place.
        Spawn(0, 1);
    }
    if (!_particles.empty()) {
        _playing = true;
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return main.simulationSpace == ParticleSimulationSpace::World ? particle.position
                                                                  : transform().TransformPoint(particle.position);
}

void ParticleSystem::LateUpdate() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::OnRendererEnable() {
    _playOnEnablePending = true;
}

// Drops the run silently: the pending finish is cleared too, so neither `finished` nor the stop
// action follows.
void ParticleSystem::OnRendererDisable() {
    _particles.clear();
    _playing = false;
    _emitting = false;
    _playOnEnablePending = false;
    _finishPending = false;
}

void ParticleSystem::Advance(Particle& p, float seconds) const {
    Vector3 g = gravity * main.gravityModifier;
    if (main.simulationSpace == ParticleSimulationSpace::Local) {
        // Local velocities are in the emitter's axes, so world gravity is turned into them;
        // otherwise a rotated emitter would make particles fall sideways.
        g = Quaternion::Inverse(transform().Rotation()) * g;
    }
    // Velocity changes before position, so the new speed already counts in this step: from rest,
    // 0.1 s at -9.81 gives a velocity of -0.981 and a move of -0.0981.
    p.velocity += g * seconds;
    p.position += p.velocity * seconds;
    p.rotation += p.angularVelocity * seconds;
    p.age += seconds;
}

void ParticleSystem::Simulate(float seconds) {
    if (_playOnEnablePending) {
        _playOnEnablePending = false;
        if (main.playOnAwake) {
            Play();
        }
    }
    // Returns right after Finish, because the stop action may have disabled or destroyed the
    // object.
    if (_finishPending) {
        _finishPending = false;
        Finish();
        return;
    }
    if (!_playing || seconds < 0) {
        return;
    }
    // Must run before the births below: Spawn ages newborns to the end of the step itself, and
    // advancing them here as well would count that time twice. Survivors keep their order, oldest
    // first.
    std::erase_if(_particles, [&](Particle& p) {
        Advance(p, seconds);
        return p.age >= p.lifetime;
    });
    // The two places span the emitter's path during this step; Spawn picks a point between them by
    // share.
    _lastEmitterPosition = _emitterPosition;
    _emitterPosition = transform().Position();
    float duration = std::max(main.duration, MIN_DURATION);
    float remaining = seconds;
    float done = 0;
    // With duration 1, `_time` 0.9 and a step of 0.3, the first slice covers 0.1 (shares 0 to 1/3)
    // and the next cycle gets 0.2 (shares 1/3 to 1). A zero-length slice still ends the cycle, so
    // the loop moves on. A step of 0 seconds never enters it, which also keeps the divisions by
    // `seconds` valid.
    while (_emitting && remaining > 0) {
        // Never negative: the duration may have been shortened below the time already run.
        float step = std::clamp(duration - _time, 0.0f, remaining);
        float from = _time;
        _time += step;
        remaining -= step;
        bool cycleEnds = _time >= duration;
        // Particles of this slice are born at their share of the whole step and aged to its end.
        float shareFrom = done / seconds;
        done += step;
        EmitDuring(from, _time, cycleEnds && !main.looping, shareFrom, done / seconds, seconds);
        if (!cycleEnds) {
            continue;
        }
        if (main.looping) {
            _time = 0;
            _rate = std::max(0.0f, emission.rateOverTime.At(NextFloat()));
        } else {
            _time = duration;
            _emitting = false;
        }
    }
    if (!_emitting && _particles.empty()) {
        // Cleared before Finish, so a Play called from a `finished` handler is not undone
        // afterwards.
        _playing = false;
        Finish();
    }
}

void ParticleSystem::EmitDuring(float from, float to, bool endInclusive, float shareFrom, float shareTo,
                                float stepSeconds) {
    // Also guards the division by `span` below. While emission is off, bursts whose time passes
    // are lost, not postponed.
    if (!emission.enabled || to <= from) {
        return;
    }
    float span = to - from;
    auto spawnAt = [&](float when) {
        // `when` is in cycle seconds within [from, to]; its share of the frame step locates the emitter.
        float share = shareFrom + (shareTo - shareFrom) * ((when - from) / span);
        Spawn((1 - share) * stepSeconds, share);
    };
    for (const auto& burst : emission.bursts) {
        int cycles = std::max(burst.cycles, 1);
        for (int c = 0; c < cycles; ++c) {
            float fire = burst.time + static_cast<float>(c) * std::max(burst.interval, 0.0f);
            // The half-open range makes a burst on the border of two slices fire once, in the
            // later one. The last slice of a non-looping run has no later one, so a burst exactly
            // at `duration` is let in there.
            bool inside = fire >= from && (fire < to || (endInclusive && fire <= to));
            if (!inside) {
                continue;
            }
            int count = static_cast<int>(std::lround(burst.count.At(NextFloat())));
            for (int i = 0; i < count; ++i) {
                spawnAt(fire);
            }
        }
    }
    // The fraction carries over: at 10 per second and 1/60 s steps each step adds about 0.167, so
    // one particle is born every sixth step. The carry can dip just below zero when the tolerance
    // rounds up.
    float exact = _rate * span + _rateCarry;
    // A rate that fills a frame exactly must not lose a particle to rounding (600/s is 9.99999 a frame).
    int born = static_cast<int>(std::floor(exact + 1e-4f));
    _rateCarry = exact - static_cast<float>(born);
    // The carry is settled before this cap, so births that find no room are dropped rather than
    // saved for later. Room can be negative if maxParticles was lowered during play.
    int room = main.maxParticles - particleCount();
    born = std::min(born, std::max(room, 0));
    for (int i = 0; i < born; ++i) {
        // Evenly through the slice, so a moving trail is a line, not clumps at frame places.
        spawnAt(from + span * (static_cast<float>(i) + 0.5f) / static_cast<float>(born));
    }
}

// A full system returns before drawing any random value. Otherwise all start values are drawn
// before the lifetime check, so a particle rejected there uses up as many draws as one that is
// kept.
void ParticleSystem::Spawn(float age, float share) {
    if (particleCount() >= main.maxParticles) {
        return;
    }
    Vector3 local;
    Vector3 direction;
    float radius = std::max(shape.radius, 0.0f);
    switch (shape.type) {
    case ParticleShapeType::Point: {
        direction = Rotate2D({1, 0, 0}, NextFloat() * 360);
        break;
    }
    case ParticleShapeType::Circle: {
        direction = Rotate2D({1, 0, 0}, NextFloat() * 360);
        // The square root spreads births evenly over the area: a draw of 0.25 gives half the
        // radius, and that inner circle holds a quarter of the area. Without it they would crowd
        // the centre.
        float distance = shape.emitFromEdge ? radius : radius * std::sqrt(NextFloat());
        local = direction * distance;
        break;
    }
    case ParticleShapeType::Cone: {
        // One draw sets both place and tilt: side 1 starts at the right end of the base and leans
        // right by the full angle, side 0 flies straight up from the middle.
        float side = NextFloat() * 2 - 1;
        direction = Rotate2D({0, 1, 0}, -side * shape.angle);
        local = {side * radius, 0, 0};
        break;
    }
    case ParticleShapeType::Edge: {
        local = {(NextFloat() * 2 - 1) * radius, 0, 0};
        direction = {0, 1, 0};
        break;
    }
    }
    Particle p;
    p.lifetime = std::max(main.startLifetime.At(NextFloat()), 0.0f);
    float speed = main.startSpeed.At(NextFloat());
    p.size = main.startSize.At(NextFloat());
    p.rotation = main.startRotation.At(NextFloat());
    p.color = main.startColor.At(NextFloat());
    p.angularVelocity = rotationOverLifetime.enabled ? rotationOverLifetime.angularVelocity.At(NextFloat()) : 0;
    if (p.lifetime <= 0) {
        return;
    }
    const Transform& t = transform();
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        Vector3 origin = Vector3::Lerp(_lastEmitterPosition, _emitterPosition, share);
        // Only the position is interpolated; the shape offset uses the emitter's current rotation
        // and scale. Moving from x = 0 to x = 8, share 0.25 gives an origin at x = 2.
        p.position = origin + (t.TransformPoint(local) - t.Position());
        p.velocity = t.TransformDirection(direction) * speed;
    } else {
        p.position = local;
        p.velocity = direction * speed;
    }
    // Brings the newborn to the end of the step. One whose lifetime is shorter than that is never
    // stored.
    Advance(p, std::max(age, 0.0f));
    if (p.age >= p.lifetime) {
        return;
    }
    _particles.push_back(p);
}

void ParticleSystem::Finish() {
    finished.Invoke();
    switch (main.stopAction) {
    case ParticleStopAction::None:
        break;
    case ParticleStopAction::Disable:
        sceneObject().SetActive(false);
        break;
    case ParticleStopAction::Destroy:
        Destroy(&sceneObject());
        break;
    }
}

void ParticleSystem::Collect(const Camera& camera, RenderList& out) {
    if (_particles.empty()) {
        return;
    }
    const Material& material = *sharedMaterial();
    Texture* texture = material.mainTexture ? material.mainTexture.get() : DefaultTexture().get();
    Rect uv{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    SortKey key = KeyFor(camera);
    const Transform& t = transform();
    // The x scale alone sizes both sides, so quads stay square under uneven scaling. It applies in
    // World space too.
    float scale = std::abs(t.LossyScale().x);
    bool local = main.simulationSpace == ParticleSimulationSpace::Local;
    // Room for every live particle, growing the list by at least half: a room of exactly this system's
    // particles would move the whole list again for each system that follows.
    if (out.capacity() - out.size() < _particles.size()) {
        out.reserve(std::max(out.size() + _particles.size(), out.capacity() + out.capacity() / 2));
    }
    for (const auto& p : _particles) {
        float life = p.lifetime > 0 ? p.age / p.lifetime : 1;
        float size = p.size * scale * (sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(life) : 1);
        Color color = p.color * material.color;
        if (colorOverLifetime.enabled) {
            color = color * colorOverLifetime.color.Evaluate(life);
        }
        if (size <= 0 || color.a <= 0) {
            continue;
        }
        Vector3 centre = local ? t.TransformPoint(p.position) : p.position;
        float c = std::cos(p.rotation * DEG) * size;
        float s = std::sin(p.rotation * DEG) * size;
        RenderItem item;
        item.key = key;
        item.texture = texture;
        item.axisU = {c, s, 0};
        item.axisV = {-s, c, 0};
        // The origin is a corner, half of each axis back from the centre, so the quad turns about
        // its middle: size 2 at (5, 5) without rotation starts at (4, 4).
        item.origin = centre - (item.axisU + item.axisV) * 0.5f;
        item.uv = uv;
        item.tint = color;
        item.blend = material.blend;
        out.push_back(item);
    }
}

} // namespace Platform
