/*
 * Builds tweens for a transform by handing Tween::To a getter and a setter for one property, with
 * the transform's scene object as target. The lambdas hold a plain pointer to the transform and do
 * not keep it alive, so the tween must not run them after the transform is gone; the target ties
 * the two together. Single-axis moves share two helpers, one for world and one for local
 * positions.
 */
#include "platform/tween/TransformTweens.h"

#include "platform/core/SceneObject.h"

namespace Platform {
namespace {

using Axis = float Vector3::*;

// The setter reads the whole position again and replaces one coordinate. A value cached when the
// tween is made would undo what a tween on another axis had written since: with MoveX and MoveY
// together, each would reset the other.
Tween WorldAxis(Transform& transform, Axis axis, float end, float duration) {
    Transform* t = &transform;
    return Tween::To<float>(
        t->sceneObject(), [t, axis] { return t->Position().*axis; },
        [t, axis](float value) {
            Vector3 position = t->Position();
            position.*axis = value;
            t->SetPosition(position);
        },
        end, duration);
}

// Same scheme on the local position, so the end value is relative to the parent.
Tween LocalAxis(Transform& transform, Axis axis, float end, float duration) {
    Transform* t = &transform;
    return Tween::To<float>(
        t->sceneObject(), [t, axis] { return t->LocalPosition().*axis; },
        [t, axis](float value) {
            Vector3 position = t->LocalPosition();
            position.*axis = value;
            t->SetLocalPosition(position);
        },
        end, duration);
}

} // namespace

// Writes all three coordinates at once. If a MoveX runs on the same transform, the setter called
// last decides x.
Tween TransformTweens::Move(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    return Tween::To<Vector3>(
        t->sceneObject(), [t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration);
}

Tween TransformTweens::MoveX(Transform& transform, float end, float duration) {
    return WorldAxis(transform, &Vector3::x, end, duration);
}

Tween TransformTweens::MoveY(Transform& transform, float end, float duration) {
    return WorldAxis(transform, &Vector3::y, end, duration);
}

Tween TransformTweens::MoveZ(Transform& transform, float end, float duration) {
    return WorldAxis(transform, &Vector3::z, end, duration);
}

Tween TransformTweens::LocalMove(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    return Tween::To<Vector3>(
        t->sceneObject(), [t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end,
        duration);
}

Tween TransformTweens::LocalMoveX(Transform& transform, float end, float duration) {
    return LocalAxis(transform, &Vector3::x, end, duration);
}

Tween TransformTweens::LocalMoveY(Transform& transform, float end, float duration) {
    return LocalAxis(transform, &Vector3::y, end, duration);
}

Tween TransformTweens::LocalMoveZ(Transform& transform, float end, float duration) {
    return LocalAxis(transform, &Vector3::z, end, duration);
}

Tween TransformTweens::Rotate(Transform& transform, Vector3 endDegrees, float duration, RotateMode mode) {
    Transform* t = &transform;
    // Tweens the three angles as plain numbers, so whole turns count: from 0 to 720 passes through
    // 360 halfway on a linear ease.
    if (mode == RotateMode::Beyond360) {
        return Tween::To<Vector3>(
            t->sceneObject(), [t] { return t->EulerAngles(); }, [t](Vector3 v) { t->SetEulerAngles(v); }, endDegrees,
            duration);
    }
    // As a quaternion the end is an orientation and whole turns are lost: 720 degrees about an
    // axis is the same end as 0.
    return Tween::To<Quaternion>(
        t->sceneObject(), [t] { return t->Rotation(); }, [t](Quaternion q) { t->SetRotation(q); },
        Quaternion::Euler(endDegrees), duration);
}

Tween TransformTweens::LocalRotate(Transform& transform, Vector3 endDegrees, float duration, RotateMode mode) {
    Transform* t = &transform;
    // Same choice as in Rotate, with angles and rotation relative to the parent.
    if (mode == RotateMode::Beyond360) {
        return Tween::To<Vector3>(
            t->sceneObject(), [t] { return t->LocalEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); },
            endDegrees, duration);
    }
    return Tween::To<Quaternion>(
        t->sceneObject(), [t] { return t->LocalRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); },
        Quaternion::Euler(endDegrees), duration);
}

Tween TransformTweens::Scale(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    return Tween::To<Vector3>(
        t->sceneObject(), [t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration);
}

// Hands one factor to all three axes: 2 ends at (2, 2, 2), whatever the proportions at the start.
Tween TransformTweens::Scale(Transform& transform, float uniformEnd, float duration) {
    return Scale(transform, {uniformEnd, uniformEnd, uniformEnd}, duration);
}

} // namespace Platform
