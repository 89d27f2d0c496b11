#pragma once
// 2D trigger colliders. Components of the collider's object (and of its body's object) that implement
// TriggerListener2D hear enter, stay and exit each frame. A pair is tested when at least one side has a
// Rigidbody2D on its object or an ancestor; a collider with a body is tested along the whole path it moved
// since the last frame, so a fast finger never skips what it crossed.

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace Platform {

class Collider2D;
class Rigidbody2D;

class TriggerListener2D {
public:
    virtual ~TriggerListener2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

// A world-space shape: a circle, or a box with its centre, half extents and rotation.
struct ColliderShape {
    enum class Kind { Circle, Box } kind = Kind::Circle;
    Vector2 center;
    float radius = 0;    // circle
    Vector2 halfExtents; // box
    float angle = 0;     // box rotation in radians
    Vector2 boundsMin;
    Vector2 boundsMax;
};

class Collider2D : public Component {
public:
    Vector2 offset;
    bool isTrigger = true;

    virtual ColliderShape WorldShape() const = 0;
    // The body that moves this collider (on its object or an ancestor), or nullptr.
    Rigidbody2D* AttachedRigidbody() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    ColliderShape WorldShape() const override;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};
    ColliderShape WorldShape() const override;
};

// Marks a collider's object as moving. Bodies here are kinematic: they move where the transform puts them.
// With `continuous`, the path since the last frame is tested; after a jump that is not a movement (a new
// finger elsewhere, a reset to a parking place) call ResetPath so the jump collects nothing.
class Rigidbody2D : public Component {
public:
    bool isKinematic = true;
    bool continuous = true;
    void ResetPath() { ++_pathEpoch; }
    unsigned PathEpoch() const { return _pathEpoch; }

private:
    unsigned _pathEpoch = 0;
};

} // namespace Platform
