/*
 * Checks how particles are born, move, die and are drawn, mostly by counting them after a known
 * stretch of engine time. MakeSystem gives a quiet system with a fixed seed, no emission and still
 * particles that outlive the test, and each test switches on just what it examines. Settings are
 * made before the first step, because a play-on-awake system starts there. Emit and Simulate drive
 * a system directly, and Collect gives the quads it would draw, so shapes and drawing are checked
 * without a screen.
 */
#include "platform/fx/ParticleSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

using namespace Platform;

namespace {

// The length of one engine frame in seconds, for cases that should run a single frame.
constexpr float FRAME = Engine::FRAME_SECONDS;

// A system that lives long, flies slowly and uses a fixed seed, so counts depend only on emission.
ParticleSystem* MakeSystem(Vector3 at = {}, const std::string& name = "Particles") {
    auto* object = SceneObject::Create(name);
    object->transform().SetPosition(at);
    auto* system = object->AddComponent<ParticleSystem>();
    // With random seeds the checks on ranges and spread could pass in one run and fail in the
    // next.
    system->useAutoRandomSeed = false;
    system->randomSeed = 7;
    // Longer than the time stepped in these tests, so unless a test shortens it no particle dies
    // and the count equals the births.
    system->main.startLifetime = 100;
    system->main.startSpeed = 0;
    // Turns off steady emission, so a test that sets only bursts counts only those.
    system->emission.rateOverTime = 0;
    return system;
}

Camera* MakeCamera() {
    auto* object = SceneObject::Create("Camera");
    // Set back along z, so that objects on the plane z = 0 lie in front of it.
    object->transform().SetPosition({0, 0, -10});
    return object->AddComponent<Camera>();
}

// Gives degrees from -180 to 180, counterclockwise from the x axis, so straight up is 90.
float AngleOf(Vector3 v) {
    return std::atan2(v.y, v.x) * 180 / std::numbers::pi_v<float>;
}

} // namespace

// A burst lists its time, count, cycles and interval. With 5 particles, 3 cycles and an interval
// of 0.25, births fall at 0, 0.25 and 0.5 s: 10 particles by 0.3 s and 15 by 1 s. A rate of 20
// over 0.5 s plus a burst of 4 gives 14. With a maximum of 40, a burst of 50 is cut to 40 and the
// rate can add nothing more.
TEST(ParticleSystem, BurstsAndRateGiveTheExpectedCountsOverTime) {
    struct Case {
        const char* name;
        std::vector<ParticleBurst> bursts;
        float rate;
        int maxParticles;
        float seconds;
        int expected;
    };
    const Case cases[] = {
        {"burst at the start fires in the first frame", {{0, 30, 1, 0.01f}}, 0, 1000, FRAME, 30},
        {"a later burst has not fired yet", {{0.5f, 12, 1, 0.01f}}, 0, 1000, 0.45f, 0},
        {"a later burst fires once its time is passed", {{0.5f, 12, 1, 0.01f}}, 0, 1000, 0.55f, 12},
        {"cycles fire at their interval", {{0, 5, 3, 0.25f}}, 0, 1000, 0.3f, 10},
        {"all cycles fire", {{0, 5, 3, 0.25f}}, 0, 1000, 1.0f, 15},
        {"rate over time", {}, 10, 1000, 1.0f, 10},
        {"rate and burst add up", {{0, 4, 1, 0.01f}}, 20, 1000, 0.5f, 14},
        {"the maximum holds back births", {{0, 50, 1, 0.01f}}, 100, 40, 1.0f, 40},
    };
    for (const auto& c : cases) {
        auto* system = MakeSystem();
        // Longer than the longest case, so no second cycle fires the bursts again.
        system->main.duration = 5;
        system->main.maxParticles = c.maxParticles;
        system->emission.rateOverTime = c.rate;
        system->emission.bursts = c.bursts;
        Engine::Step(c.seconds);
        EXPECT_EQ(system->particleCount(), c.expected) << c.name;
        Destroy(&system->sceneObject());
        // Runs a frame after the destroy, so the next case starts with the old system gone.
        Engine::StepFrames(1);
    }
}

TEST(ParticleSystem, LoopingFiresTheBurstEveryCycleAndOneShotEnds) {
    auto* looping = MakeSystem();
    looping->main.duration = 1;
    looping->emission.bursts = {{0, 3, 1, 0.01f}};
    auto* once = MakeSystem();
    once->main.duration = 1;
    once->main.looping = false;
    once->emission.bursts = {{0, 3, 1, 0.01f}};
    // The looping system fires at 0, 1 and 2 s, which makes 9 particles; the other stops emitting
    // after its first second and keeps its 3.
    Engine::Step(2.5);
    EXPECT_EQ(looping->particleCount(), 9);
    EXPECT_TRUE(looping->isEmitting());
    EXPECT_EQ(once->particleCount(), 3);
    EXPECT_FALSE(once->isEmitting());
    EXPECT_TRUE(once->isPlaying()) << "its particles are still alive";
}

// Both systems are 2 s into a cycle of 5 s when the duration drops to 1 s, so their time is
// already past the new end. The one-shot must stop emitting. The looping one must start afresh
// near zero, not carry on at some leftover time, and fire its burst of 2 again, making 4.
TEST(ParticleSystem, ShorteningTheDurationWhilePlayingEndsTheCycle) {
    auto* once = MakeSystem();
    once->main.looping = false;
    once->main.duration = 5;
    auto* looping = MakeSystem();
    looping->main.duration = 5;
    looping->emission.bursts = {{0, 2, 1, 0.01f}};
    Engine::Step(2);
    once->main.duration = 1;
    looping->main.duration = 1;
    Engine::StepFrames(1);
    EXPECT_FALSE(once->isEmitting());
    EXPECT_LT(looping->time(), 0.1f) << "a new cycle began";
    EXPECT_EQ(looping->particleCount(), 4) << "and fired its burst";
}

// Emission ends at 0.2 s, but the system counts as playing while a particle lives. Lifetimes run
// from 0.5 to 1 s, so at 0.6 s some of the 20 have died and some remain, and by 1.05 s all are
// gone. The extra second at the end shows that finished is not raised again.
TEST(ParticleSystem, IsPlayingUntilTheLastParticleDiedThenFinishesOnce) {
    auto* system = MakeSystem();
    system->main.duration = 0.2f;
    system->main.looping = false;
    system->main.startLifetime = {0.5f, 1.0f};
    system->emission.bursts = {{0, 20, 1, 0.01f}};
    int finished = 0;
    system->finished.AddListener([&] { ++finished; });
    Engine::Step(0.6);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_GT(system->particleCount(), 0);
    EXPECT_LT(system->particleCount(), 20);
    Engine::Step(0.45);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 0);
    Engine::Step(1);
    EXPECT_EQ(finished, 1);
}

TEST(ParticleSystem, StopActionsDisableOrDestroyTheObjectWhenFinished) {
    auto* disabled = MakeSystem({}, "Disabled");
    auto* destroyed = MakeSystem({}, "Destroyed");
    // The object will be destroyed during the test, and only a Ref can still be asked whether it
    // is alive; a plain pointer would dangle.
    Ref<SceneObject> destroyedObject = &destroyed->sceneObject();
    for (auto* system : {disabled, destroyed}) {
        system->main.looping = false;
        system->main.duration = 0.1f;
        system->main.startLifetime = 0.2f;
        system->emission.bursts = {{0, 2, 1, 0.01f}};
    }
    disabled->main.stopAction = ParticleStopAction::Disable;
    destroyed->main.stopAction = ParticleStopAction::Destroy;
    // At 0.1 s the duration is over but the particles, which live 0.2 s, are not, so neither stop
    // action may have run yet.
    Engine::Step(0.1);
    EXPECT_TRUE(disabled->sceneObject().ActiveSelf());
    EXPECT_TRUE(destroyedObject.IsLive());
    Engine::Step(0.3);
    EXPECT_FALSE(disabled->sceneObject().ActiveSelf());
    EXPECT_FALSE(destroyedObject.IsLive());

    // Enabled again, a play-on-awake system plays again (a pooled burst coming back).
    disabled->sceneObject().SetActive(true);
    // A frame has to pass before the burst of the restarted system is born.
    Engine::StepFrames(1);
    EXPECT_TRUE(disabled->isPlaying());
    EXPECT_EQ(disabled->particleCount(), 2);
}

// By default Stop only ends the births. At 0.1 s after it the youngest particles are well within
// their 0.5 s and must remain; at 0.6 s even those have died and the system stops playing.
TEST(ParticleSystem, StopLetsParticlesRunOutOrClearsThem) {
    auto* system = MakeSystem();
    system->main.startLifetime = 0.5f;
    system->emission.rateOverTime = 60;
    Engine::Step(0.25);
    int alive = system->particleCount();
    ASSERT_GT(alive, 0);
    system->Stop();
    EXPECT_TRUE(system->isPlaying());
    EXPECT_FALSE(system->isEmitting());
    Engine::Step(0.1);
    // Not an exact count, as some of the older particles may die in this time.
    EXPECT_LE(system->particleCount(), alive);
    EXPECT_GT(system->particleCount(), 0);
    Engine::Step(0.5);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());

    system->Play();
    Engine::Step(0.25);
    ASSERT_GT(system->particleCount(), 0);
    // Clearing takes effect at once, without a step, and leaves nothing that could keep the system
    // playing.
    system->Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying()) << "nothing is left to watch";
}

TEST(ParticleSystem, StoppedRightAfterCreationDoesNotPlayOnAwake) {
    auto* pooled = MakeSystem();
    pooled->emission.bursts = {{0, 5, 1, 0.01f}};
    // Called before the first step, so it has to cancel a start that has not happened yet. The
    // awake system differs only in lacking this call, and the manual one is held back by its
    // setting and not by Stop.
    pooled->Stop();
    auto* awake = MakeSystem();
    awake->emission.bursts = {{0, 5, 1, 0.01f}};
    auto* manual = MakeSystem();
    manual->main.playOnAwake = false;
    manual->emission.bursts = {{0, 5, 1, 0.01f}};
    Engine::Step(0.5);
    EXPECT_FALSE(pooled->isPlaying());
    EXPECT_EQ(pooled->particleCount(), 0);
    EXPECT_TRUE(awake->isPlaying());
    EXPECT_EQ(awake->particleCount(), 5);
    EXPECT_FALSE(manual->isPlaying());
    // A system held back this way still plays on request, and its burst comes with the next frame.
    manual->Play();
    Engine::StepFrames(1);
    EXPECT_EQ(manual->particleCount(), 5);
}

// Play on a running system starts its cycle again without clearing: the 10 older particles stay
// and 10 more are born at the new place. World space keeps the older ones where they were, and
// with no speed the particles stay within the shape's radius of their birthplace.
TEST(ParticleSystem, PlayWhilePlayingRestartsTheBurstAtTheNewPlace) {
    auto* system = MakeSystem({0, 0, 0});
    system->main.simulationSpace = ParticleSimulationSpace::World;
    system->main.looping = false;
    system->main.duration = 1;
    system->shape.type = ParticleShapeType::Circle;
    system->shape.radius = 2;
    system->emission.bursts = {{0, 10, 1, 0.01f}};
    Engine::Step(0.5);
    ASSERT_EQ(system->particleCount(), 10);
    system->transform().SetPosition({100, 50, 0});
    system->Play();
    Engine::StepFrames(1);
    ASSERT_EQ(system->particleCount(), 20);
    auto particles = system->particles();
    // Relies on the list keeping the order of birth: indices 0 to 9 are from the first place, 10
    // to 19 from the second.
    for (int i = 0; i < 20; ++i) {
        Vector3 centre = i < 10 ? Vector3{0, 0, 0} : Vector3{100, 50, 0};
        EXPECT_LE(Vector3::Distance(particles[static_cast<std::size_t>(i)].position, centre), 2.01f) << i;
    }
}

TEST(ParticleSystem, EmissionSwitchMakesATrailAlongTheMovedPath) {
    auto* trail = MakeSystem({0, 0, 0});
    trail->main.simulationSpace = ParticleSimulationSpace::World;
    trail->shape.type = ParticleShapeType::Point;
    trail->emission.rateOverTime = 600; // ten per frame
    trail->emission.enabled = false;
    Engine::StepFrames(3);
    EXPECT_EQ(trail->particleCount(), 0);
    EXPECT_TRUE(trail->isPlaying()) << "a looping system plays on with its emission off";

    trail->emission.enabled = true;
    // The emitter jumps 100 units within one frame. The ten births share that path at 10 units
    // apart, each in the middle of its share, so they lie at x = 5, 15 and so on up to 95.
    trail->transform().SetPosition({100, 0, 0});
    Engine::StepFrames(1);
    ASSERT_EQ(trail->particleCount(), 10);
    // Births spread evenly from the last place to the new one, not in a clump at either end.
    float last = -1;
    for (const auto& p : trail->particles()) {
        // Strictly rising positions show that the births follow the path in order and that no two
        // share a place.
        EXPECT_GT(p.position.x, last);
        EXPECT_NEAR(p.position.y, 0, 1e-4f);
        last = p.position.x;
    }
    EXPECT_NEAR(trail->particles().front().position.x, 5, 0.01f);
    EXPECT_NEAR(trail->particles().back().position.x, 95, 0.01f);

    trail->emission.enabled = false;
    Engine::StepFrames(2);
    // With emission off and lives of 100 s the count must neither grow nor shrink.
    EXPECT_EQ(trail->particleCount(), 10);
}

// Emits 300 particles from each shape and looks at where they are and which way they fly. Limits
// are checked for the particles one by one; the smallest and largest values gathered over the
// batch show that the shape is filled and not just kept within bounds.
TEST(ParticleSystem, ShapesPlaceAndAimParticles) {
    struct Case {
        ParticleShapeType type;
        bool emitFromEdge;
        const char* name;
    };
    const Case cases[] = {
        {ParticleShapeType::Point, false, "point"},      {ParticleShapeType::Circle, false, "circle"},
        {ParticleShapeType::Circle, true, "circle rim"}, {ParticleShapeType::Cone, false, "cone"},
        {ParticleShapeType::Edge, false, "edge"},
    };
    for (const auto& c : cases) {
        auto* system = MakeSystem();
        // A speed above zero is needed, as the direction is taken from the velocity.
        system->main.startSpeed = 1;
        system->main.simulationSpace = ParticleSimulationSpace::World;
        system->shape.type = c.type;
        system->shape.radius = 10;
        system->shape.angle = 30;
        system->shape.emitFromEdge = c.emitFromEdge;
        // Births happen right in this call and no time passes, so the positions read below are the
        // birthplaces.
        system->Emit(300);
        // Starts beyond any real value, so the first particle replaces both ends of the range.
        float minAngle = 1e9f;
        float maxAngle = -1e9f;
        float minX = 1e9f;
        float maxX = -1e9f;
        for (const auto& p : system->particles()) {
            Vector3 at = p.position;
            Vector3 dir = p.velocity.Normalized();
            float distance = at.Magnitude();
            float angle = AngleOf(dir);
            minAngle = std::min(minAngle, angle);
            maxAngle = std::max(maxAngle, angle);
            minX = std::min(minX, at.x);
            maxX = std::max(maxX, at.x);
            switch (c.type) {
            case ParticleShapeType::Point:
                EXPECT_LT(distance, 1e-4f) << c.name;
                break;
            case ParticleShapeType::Circle:
                EXPECT_LE(distance, 10.001f) << c.name;
                if (c.emitFromEdge) {
                    EXPECT_NEAR(distance, 10, 1e-3f) << c.name;
                }
                // Close to the centre the outward direction is not defined well enough to compare,
                // so those particles are left out.
                if (distance > 1e-3f) {
                    EXPECT_GT(Vector3::Dot(at.Normalized(), dir), 0.999f) << c.name << ": flies outwards";
                }
                break;
            case ParticleShapeType::Cone:
                EXPECT_NEAR(at.y, 0, 1e-4f) << c.name;
                // Upwards is 90 degrees, so a cone of 30 allows 60 to 120. The check after it ties
                // side to direction: at x = -5 flying at 105 degrees, -5 * (90 - 105) = 75 is
                // positive, while a particle flying across the middle would give a negative
                // product.
                EXPECT_LE(std::abs(angle - 90), 30.01f) << c.name;
                // The fan opens outwards: the left side flies left.
                EXPECT_GE(at.x * (90 - angle), -1e-3f) << c.name;
                break;
            case ParticleShapeType::Edge:
                EXPECT_NEAR(at.y, 0, 1e-4f) << c.name;
                EXPECT_NEAR(angle, 90, 1e-3f) << c.name;
                break;
            }
        }
        if (c.type == ParticleShapeType::Point || c.type == ParticleShapeType::Circle) {
            // Some of the 300 must fly within 30 degrees of straight left, both from above and
            // from below, where the angle jumps from 180 to -180.
            EXPECT_LT(minAngle, -150) << c.name << ": every direction";
            EXPECT_GT(maxAngle, 150) << c.name << ": every direction";
        }
        if (c.type == ParticleShapeType::Cone || c.type == ParticleShapeType::Edge) {
            // The radius of 10 reaches from -10 to 10 along x; births beyond 8 on both sides show
            // that the width is used.
            EXPECT_LT(minX, -8) << c.name;
            EXPECT_GT(maxX, 8) << c.name;
        }
        Destroy(&system->sceneObject());
        Engine::StepFrames(1);
    }
}

TEST(ParticleSystem, TheShapeTurnsWithTheEmitter) {
    auto* system = MakeSystem();
    system->main.startSpeed = 1;
    system->main.simulationSpace = ParticleSimulationSpace::World;
    system->shape.type = ParticleShapeType::Edge;
    system->transform().SetEulerAngles({0, 0, 90}); // up becomes left
    // The edge normally lies along x and sends particles up. Turned a quarter it lies along y, so
    // x must be 0 for the births and the flight goes towards -x.
    system->Emit(20);
    for (const auto& p : system->particles()) {
        EXPECT_NEAR(p.velocity.x, -1, 1e-4f);
        EXPECT_NEAR(p.position.x, 0, 1e-4f);
    }
}

TEST(ParticleSystem, SameSeedSameParticlesAndRangesAreRespected) {
    // Gives the three systems the same settings, so the seed is the only thing that can set them
    // apart.
    auto setUp = [](ParticleSystem* system, std::uint32_t seed) {
        system->randomSeed = seed;
        system->main.startLifetime = {1, 2};
        system->main.startSpeed = {3, 6};
        system->main.startSize = {0.5f, 1.5f};
        system->main.startRotation = {-45, 45};
        system->main.startColor = MinMaxColor(Color{1, 0, 0, 1}, Color{0, 0, 1, 1});
        system->shape.type = ParticleShapeType::Circle;
        system->emission.bursts = {{0, 50, 1, 0.01f}};
    };
    auto* a = MakeSystem();
    auto* b = MakeSystem();
    auto* c = MakeSystem();
    setUp(a, 11);
    setUp(b, 11);
    setUp(c, 12);
    Engine::StepFrames(5);
    ASSERT_EQ(a->particleCount(), 50);
    int differences = 0;
    for (int i = 0; i < 50; ++i) {
        const auto& pa = a->particles()[static_cast<std::size_t>(i)];
        const auto& pb = b->particles()[static_cast<std::size_t>(i)];
        const auto& pc = c->particles()[static_cast<std::size_t>(i)];
        EXPECT_EQ(pa.position, pb.position);
        EXPECT_EQ(pa.velocity, pb.velocity);
        EXPECT_EQ(pa.color, pb.color);
        // Compares with the system of the other seed; a few chance matches are allowed for by
        // asking for more than 45 of 50.
        differences += pa.position == pc.position ? 0 : 1;
        EXPECT_GE(pa.lifetime, 1);
        EXPECT_LE(pa.lifetime, 2);
        // The small slack is for rounding, as the speed is worked out again from the vector.
        EXPECT_GE(pa.velocity.Magnitude(), 3 - 1e-3f);
        EXPECT_LE(pa.velocity.Magnitude(), 6 + 1e-3f);
        EXPECT_GE(pa.size, 0.5f);
        EXPECT_LE(pa.size, 1.5f);
        EXPECT_GE(pa.rotation, -45);
        EXPECT_LE(pa.rotation, 45);
        // A colour is one blend between red and blue, so red and blue add up to 1. Channels drawn
        // separately would break this.
        EXPECT_NEAR(pa.color.r + pa.color.b, 1, 1e-5f);
    }
    EXPECT_GT(differences, 45) << "another seed gives other particles";
}

// Both systems start at the origin and give birth to one particle in the first frame; only then
// are they moved by 50. The world particle must keep its x and the local one must follow.
// MakeSystem does not set the space, so the local system relies on the default.
TEST(ParticleSystem, GravityAndSimulationSpace) {
    auto* world = MakeSystem();
    world->main.simulationSpace = ParticleSimulationSpace::World;
    world->main.gravityModifier = 10;
    world->shape.type = ParticleShapeType::Point;
    auto* local = MakeSystem();
    local->shape.type = ParticleShapeType::Point;
    for (auto* system : {world, local}) {
        system->emission.bursts = {{0, 1, 1, 0.01f}};
    }
    Engine::StepFrames(1);
    world->transform().SetPosition({50, 0, 0});
    local->transform().SetPosition({50, 0, 0});
    Engine::Step(1);
    const Particle& fallen = world->particles()[0];
    // About -98.1 after a second; the step is the frame's, so allow for the first frame.
    EXPECT_NEAR(fallen.velocity.y, ParticleSystem::gravity.y * 10 * (1 + FRAME), 1.0f);
    // Falling from rest at 98.1 per second squared gives about 49 units in a second; the bound
    // leaves room for the way the steps add up.
    EXPECT_LT(fallen.position.y, -45);
    EXPECT_NEAR(world->WorldPosition(fallen).x, 0, 1e-4f) << "a world particle stays where it was born";
    EXPECT_NEAR(local->WorldPosition(local->particles()[0]).x, 50, 1e-4f) << "a local particle moves along";
}

// One particle with a life of 2 s is advanced by 1 s, so both curves are read at 0.5. Green and
// alpha go from 1 to 0 and give 0.5, and the size of 4 is halved to 2. WorldPosition is not used
// here: the place is worked out from the quad itself.
TEST(ParticleSystem, DrawsOneQuadPerParticleWithLifetimeColorAndSize) {
    auto* camera = MakeCamera();
    auto* system = MakeSystem({10, 20, 0});
    system->main.startLifetime = 2;
    system->main.startSize = 4;
    system->main.startColor = Color{1, 1, 1, 1};
    system->main.startRotation = 90;
    system->shape.type = ParticleShapeType::Point;
    system->colorOverLifetime.enabled = true;
    system->colorOverLifetime.color = Gradient{{0, Color{1, 1, 1, 1}}, {1, Color{1, 0, 0, 0}}};
    system->sizeOverLifetime.enabled = true;
    system->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0);
    system->Emit(1);
    // Advances this system alone, without an engine frame that could add time of its own.
    system->Simulate(1); // half its life
    RenderList items;
    system->Collect(*camera, items);
    ASSERT_EQ(items.size(), 1u);
    const RenderItem& quad = items[0];
    EXPECT_NEAR(quad.tint.g, 0.5f, 1e-4f);
    EXPECT_NEAR(quad.tint.a, 0.5f, 1e-4f);
    EXPECT_NEAR(quad.axisU.Magnitude(), 2, 1e-4f);
    // Unturned, axisU would point along x; with a rotation of 90 its whole length of 2 lies along
    // y.
    EXPECT_NEAR(quad.axisU.y, 2, 1e-4f) << "turned a quarter counterclockwise";
    // The origin is a corner of the quad, so half of both axes leads to the centre, which must be
    // the emitter's place (10, 20).
    Vector3 centre = quad.origin + (quad.axisU + quad.axisV) * 0.5f;
    EXPECT_NEAR(centre.x, 10, 1e-4f);
    EXPECT_NEAR(centre.y, 20, 1e-4f);
    // No material was set, so the built-in texture is used.
    EXPECT_EQ(quad.texture, ParticleSystem::DefaultTexture().get());
}

TEST(ParticleSystem, EachInstanceCanCarryItsOwnTextureAndBlend) {
    auto* camera = MakeCamera();
    auto shared = std::make_shared<Material>("Stars");
    shared->mainTexture = std::make_shared<Texture2D>(8, 8);
    shared->blend = BlendMode::Additive;
    auto* plain = MakeSystem();
    auto* patterned = MakeSystem();
    plain->SetSharedMaterial(shared);
    patterned->SetSharedMaterial(shared);
    auto pattern = std::make_shared<Texture2D>(16, 16);
    // material() gives this system its own copy of the shared material. Changing the texture there
    // leaves the plain system as it was, while the additive blend is carried over, as the checks
    // below show.
    patterned->material().mainTexture = pattern;
    for (auto* system : {plain, patterned}) {
        system->Emit(1);
    }
    RenderList items;
    plain->Collect(*camera, items);
    patterned->Collect(*camera, items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].texture, shared->mainTexture.get());
    EXPECT_EQ(items[1].texture, pattern.get());
    // The uv rectangle is in texels and covers the whole 16 x 16 pattern, so it must come from the
    // new texture and not from the shared one of 8 x 8.
    EXPECT_EQ(items[1].uv, (Rect{0, 0, 16, 16}));
    EXPECT_EQ(items[0].blend, BlendMode::Additive);
    EXPECT_EQ(items[1].blend, BlendMode::Additive);
}

TEST(ParticleSystem, DisablingClearsAndStops) {
    auto* system = MakeSystem();
    system->emission.rateOverTime = 60;
    Engine::Step(0.5);
    ASSERT_GT(system->particleCount(), 0);
    // Unlike a plain Stop, disabling drops the living particles at once, so both checks hold
    // without another step.
    system->SetEnabled(false);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());
}
