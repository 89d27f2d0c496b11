#pragma once
// TransformTweens: the tweens that move, turn and scale a transform. Each one's target is the transform's
// scene object: destroying the object stops them, and Tweens::Kill(sceneObject) kills them.
//
// Single-axis moves change that one coordinate and read the others every frame, so tweens of different
// axes of one transform combine. Rotations take Euler angles in degrees:
//   RotateMode::Shortest   from the current rotation the shortest way to the end rotation
//   RotateMode::Beyond360  the angles themselves are tweened from the ones the transform reports (each
//                          0..360) to the end angles, so (0, 0, 720) spins twice

#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

namespace Platform {

enum class RotateMode { Shortest, Beyond360 };

class TransformTweens {
public:
    static Tween Move(Transform& transform, Vector3 end, float duration);
    static Tween MoveX(Transform& transform, float end, float duration);
    static Tween MoveY(Transform& transform, float end, float duration);
    static Tween MoveZ(Transform& transform, float end, float duration);

    static Tween LocalMove(Transform& transform, Vector3 end, float duration);
    static Tween LocalMoveX(Transform& transform, float end, float duration);
    static Tween LocalMoveY(Transform& transform, float end, float duration);
    static Tween LocalMoveZ(Transform& transform, float end, float duration);

    static Tween Rotate(Transform& transform, Vector3 endDegrees, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform& transform, Vector3 endDegrees, float duration,
                             RotateMode mode = RotateMode::Shortest);

    static Tween Scale(Transform& transform, Vector3 end, float duration);
    static Tween Scale(Transform& transform, float uniformEnd, float duration);
};

} // namespace Platform
