/*
 * Turns a collider's size, offset and transform into a world-space ColliderShape with an
 * axis-aligned bounding box, worked out afresh on each call. Enabling a collider registers it with
 * Physics2D and disabling it takes it out again, so the two must stay paired.
 */
#include "platform/fx/Collider2D.h"

#include "platform/core/SceneObject.h"
#include "platform/fx/Physics2D.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

float ZAngle(const Transform& transform) {
    Vector3 right = transform.Rotation() * Vector3{1, 0, 0};
    return std::atan2(right.y, right.x);
}

} // namespace

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    return GetComponentInParent<Rigidbody2D>();
}

void Collider2D::OnEnable() {
    Physics2D::Register(*this);
}

void Collider2D::OnDisable() {
    Physics2D::Unregister(*this);
}

ColliderShape CircleCollider2D::WorldShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Circle;
    Vector3 scale = transform().LossyScale();
    shape.center = transform().TransformPoint(Vector3(offset)).XY();
    // The larger axis scale wins, so the shape stays a circle: radius 0.5 under scale (2, -3)
    // gives 1.5.
    shape.radius = radius * std::max(std::abs(scale.x), std::abs(scale.y));
    shape.boundsMin = shape.center - Vector2{shape.radius, shape.radius};
    shape.boundsMax = shape.center + Vector2{shape.radius, shape.radius};
    return shape;
}

ColliderShape BoxCollider2D::WorldShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    Vector3 scale = transform().LossyScale();
    shape.center = transform().TransformPoint(Vector3(offset)).XY();
    shape.halfExtents = {std::abs(size.x * scale.x) / 2, std::abs(size.y * scale.y) / 2};
    shape.angle = ZAngle(transform());
    float c = std::abs(std::cos(shape.angle));
    float s = std::abs(std::sin(shape.angle));
    // Bounding box of the turned rectangle: half extents (2, 1) at 90 degrees give a reach of (1,
    // 2).
    Vector2 reach{shape.halfExtents.x * c + shape.halfExtents.y * s, shape.halfExtents.x * s + shape.halfExtents.y * c};
    shape.boundsMin = shape.center - reach;
    shape.boundsMax = shape.center + reach;
    return shape;
}

} // namespace Platform
