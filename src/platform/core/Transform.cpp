/*
 * Derives world values from local ones by recursion through the parents. At each level a point is
 * scaled, rotated, then moved; the inverse starts at the root and undoes these steps in the
 * opposite order. Setters turn a world value into one local to the current parent.
 */
#include "platform/core/Transform.h"

#include "platform/core/SceneObject.h"

#include <cmath>

namespace Platform {
namespace {
// A scale of about 0 can't be undone, so that axis collapses to 0 instead of dividing by it.
float SafeInverse(float v) {
    return std::abs(v) < 1e-12f ? 0.0f : 1.0f / v;
}
} // namespace

Transform* Transform::Parent() const {
    auto* parent = _owner.Parent();
    return parent ? &parent->transform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 inParent = _localPosition + _localRotation * Vector3::Scale(_localScale, local);
    auto* parent = Parent();
    return parent ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    auto* parent = Parent();
    Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    Vector3 unrotated = Quaternion::Inverse(_localRotation) * (inParent - _localPosition);
    return {unrotated.x * SafeInverse(_localScale.x), unrotated.y * SafeInverse(_localScale.y),
            unrotated.z * SafeInverse(_localScale.z)};
}

Vector3 Transform::Position() const {
    auto* parent = Parent();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 position) {
    auto* parent = Parent();
    _localPosition = parent ? parent->InverseTransformPoint(position) : position;
}

Quaternion Transform::Rotation() const {
    auto* parent = Parent();
    return parent ? parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    auto* parent = Parent();
    // World is parent * local, so local is inverse(parent) * world. SetLocalRotation also drops
    // the stored Euler hint.
    SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * rotation : rotation);
}

// Multiplies axis by axis and ignores rotation, so it is only approximate below a rotated child of
// an unevenly scaled parent.
Vector3 Transform::LossyScale() const {
    auto* parent = Parent();
    return parent ? Vector3::Scale(parent->LossyScale(), _localScale) : _localScale;
}

} // namespace Platform
