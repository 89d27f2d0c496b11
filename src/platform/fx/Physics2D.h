#pragma once
// Physics2D: the trigger pass of the frame (after Update). A uniform grid of the colliders without a body
// is rebuilt every pass; each collider with a body queries it with the bounds of its swept path.

#include <cstddef>

namespace Platform {

class Collider2D;
struct ColliderShape;

class Physics2D {
public:
    static void Register(Collider2D& collider);
    static void Unregister(Collider2D& collider);
    static void Step();
    static std::size_t ContactCount();

    // Exact overlap of two shapes.
    static bool Overlap(const ColliderShape& a, const ColliderShape& b);
    // Cell size of the grid, in world units.
    static constexpr float CELL = 64;
};

} // namespace Platform
