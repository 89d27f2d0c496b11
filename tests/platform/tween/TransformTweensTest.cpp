/*
 * Animates the position, rotation and scale of real scene objects by stepping the engine, then
 * reads the transforms back. The tweens are not driven directly: they advance as part of the
 * engine's step. World and local variants are told apart by placing objects under a moved or
 * turned parent. The last tests cover ownership: tweens end with their object and can be killed
 * through it.
 */
#include "platform/tween/TransformTweens.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform;

namespace {

// Compares with a tolerance, since conversions between world and local space round.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

} // namespace

TEST(TransformTweens, WorldAndLocalMovesUnderAParent) {
    auto* parent = SceneObject::Create("Parent");
    auto* local = SceneObject::Create("Local", parent);
    auto* world = SceneObject::Create("World", parent);
    // With the parent at x = 10, a local target of (1, 2, 3) lies at world (11, 2, 3), and the
    // world origin lies at local (-10, 0, 0).
    parent->transform().SetPosition({10, 0, 0});
    TransformTweens::LocalMove(local->transform(), {1, 2, 3}, 0.5f);
    TransformTweens::Move(world->transform(), {0, 0, 0}, 0.5f);
    Engine::Step(0.5);
    ExpectNear(local->transform().Position(), {11, 2, 3});
    ExpectNear(world->transform().LocalPosition(), {-10, 0, 0});
}

TEST(TransformTweens, SingleAxisMovesCombine) {
    auto* object = SceneObject::Create("Object");
    object->transform().SetLocalPosition({1, 1, 1});
    // Three tweens share one position with different durations. Each may write only its own axis;
    // writing the whole vector would undo the others' progress. The start of 1 on every axis would
    // expose one that was not moved.
    TransformTweens::MoveX(object->transform(), 5, 0.5f);
    TransformTweens::MoveY(object->transform(), -3, 1);
    TransformTweens::LocalMoveZ(object->transform(), 9, 0.25f);
    Engine::Step(1);
    ExpectNear(object->transform().Position(), {5, -3, 9});
}

TEST(TransformTweens, RotationShortestOrBeyond360) {
    struct Case {
        RotateMode mode;
        float fromZ, toZ;
        float quarterZ, halfZ; // z angle after a quarter and half of the time, as the transform reports it
    };
    // From 350 to 10 the shortest way is 20 degrees forward: 355 after a quarter, then 360, which
    // reads as 0. From 300 to 0 beyond 360 it is the full 300 back: 300 - 75 = 225, then 150.
    const Case cases[] = {
        {RotateMode::Shortest, 350, 10, 355, 0},
        {RotateMode::Beyond360, 0, 720, 180, 0}, // two full turns; the shortest way would not move at all
        {RotateMode::Beyond360, 300, 0, 225, 150},
    };
    for (const Case& c : cases) {
        auto* object = SceneObject::Create("Spinner");
        object->transform().SetLocalEulerAngles({0, 0, c.fromZ});
        TransformTweens::LocalRotate(object->transform(), {0, 0, c.toZ}, 1, c.mode).SetEase(Ease::Linear);
        Engine::Step(0.25);
        float quarter = object->transform().LocalEulerAngles().z;
        Engine::Step(0.25);
        float half = object->transform().LocalEulerAngles().z;
        // Angles are compared around the circle: the sum wraps the difference into -180 to 180, so
        // 359.99 against 0 counts as -0.01. Adding 540 rather than 180 keeps the dividend
        // positive, as fmod keeps its sign.
        EXPECT_NEAR(std::fmod(quarter - c.quarterZ + 540.0f, 360.0f) - 180.0f, 0, 0.05f) << c.toZ;
        EXPECT_NEAR(std::fmod(half - c.halfZ + 540.0f, 360.0f) - 180.0f, 0, 0.05f) << c.toZ;
    }
}

TEST(TransformTweens, WorldRotationUnderATurnedParent) {
    auto* parent = SceneObject::Create("Parent");
    auto* child = SceneObject::Create("Child", parent);
    parent->transform().SetRotation(Quaternion::Euler(0, 0, 90));
    // A world angle of 45 under a parent turned by 90 is -45 locally, reported as 315.
    TransformTweens::Rotate(child->transform(), {0, 0, 45}, 0.5f);
    Engine::Step(0.5);
    EXPECT_NEAR(child->transform().LocalEulerAngles().z, 315, 0.05f);
}

TEST(TransformTweens, Scale) {
    auto* object = SceneObject::Create("Object");
    TransformTweens::Scale(object->transform(), 2, 0.5f);
    Engine::Step(0.5);
    ExpectNear(object->transform().LocalScale(), {2, 2, 2});
    // Two yoyo passes of half a second go out to 1.3 and return, so after one second the scale is
    // back at its starting 2.
    TransformTweens::Scale(object->transform(), {1.3f, 1.3f, 1}, 0.5f).SetLoops(2, LoopType::Yoyo);
    Engine::Step(1);
    ExpectNear(object->transform().LocalScale(), {2, 2, 2});
}

TEST(TransformTweens, DestroyedObjectStopsItsTweens) {
    auto* object = SceneObject::Create("Doomed");
    Tween move = TransformTweens::Move(object->transform(), {5, 0, 0}, 1);
    Tween spin = TransformTweens::LocalRotate(object->transform(), {0, 0, 720}, 1, RotateMode::Beyond360);
    // Lets both tweens get going before their object is destroyed.
    Engine::StepFrames(2);
    Destroy(object);
    Engine::StepFrames(2); // memory goes at the end of the first frame; a write after that would be a use after free
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(spin.IsActive());
}

TEST(TransformTweens, KillBySceneObject) {
    auto* a = SceneObject::Create("A");
    auto* b = SceneObject::Create("B");
    TransformTweens::Scale(a->transform(), 2, 1);
    TransformTweens::MoveX(a->transform(), 2, 1);
    Tween other = TransformTweens::MoveX(b->transform(), 2, 1);
    // The tweens were made on the transform, yet the scene object finds them; those of other
    // objects are left alone.
    EXPECT_EQ(Tweens::Kill(*a), 2);
    EXPECT_TRUE(other.IsActive());
}
