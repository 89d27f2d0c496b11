#pragma once
// Transform: position, rotation and scale of a scene object, local (to its parent) and world.
// World values are derived by walking up the parents, so nothing goes stale when a parent moves.

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace Platform {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return _owner; }
    Transform* Parent() const;

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position) { _localPosition = position; }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation) {
        _localRotation = rotation;
        _hasEulerHint = false;
    }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale) { _localScale = scale; }
    // The angles last set (so -60 stays -60 and a tween from there turns the short way back to 0);
    // after any other change of rotation, the angles of the rotation in [0, 360).
    Vector3 LocalEulerAngles() const { return _hasEulerHint ? _eulerHint : _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) {
        _localRotation = Quaternion::Euler(degrees);
        _eulerHint = degrees;
        _hasEulerHint = true;
    }

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Parent() ? Rotation().EulerAngles() : LocalEulerAngles(); }
    void SetEulerAngles(Vector3 degrees) {
        if (Parent()) {
            SetRotation(Quaternion::Euler(degrees));
        } else {
            SetLocalEulerAngles(degrees);
        }
    }
    Vector3 LossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }

    Vector3 Right() const { return Rotation() * Vector3{1, 0, 0}; }
    Vector3 Up() const { return Rotation() * Vector3{0, 1, 0}; }
    Vector3 Forward() const { return Rotation() * Vector3{0, 0, 1}; }

    void Translate(Vector3 worldOffset) { SetPosition(Position() + worldOffset); }

private:
    SceneObject& _owner;
    Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale{1, 1, 1};
    Vector3 _eulerHint{};
    bool _hasEulerHint = false;
};

} // namespace Platform
