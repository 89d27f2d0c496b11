/*
 * Turns registered colliders into trigger events: each Step gathers the pairs that overlap now,
 * compares them with the pairs kept from the last Step, and reports every pair as entered, staying
 * or left. Pairs are keyed by instance id, and at least one side must have a body. Listeners run
 * only after the stored contacts have been replaced, so a handler may register or unregister
 * colliders without upsetting a loop over that state. Unregister sends its exits at once instead
 * of waiting for the next Step.
 */
#include "platform/fx/Physics2D.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/fx/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

namespace Platform {
namespace {

// A centre counts as the start of a sweep only while the body's PathEpoch still equals `epoch`.
struct Path {
    Vector2 center;
    unsigned epoch = 0;
};

struct Contact {
    Ref<Collider2D> a;
    Ref<Collider2D> b;
};

using PairKey = std::pair<int, int>;

// Lives for the whole run; `contacts` holds the pairs found by the latest Step, minus those
// Unregister has taken out.
struct PhysicsState {
    std::vector<Ref<Collider2D>> colliders;
    std::map<PairKey, Contact> contacts;
    std::unordered_map<int, Path> paths; // last centre of each collider with a body
    bool installed = false;
};

PhysicsState& P() {
    static PhysicsState state;
    return state;
}

// The smaller id comes first, so (7, 3) and (3, 7) both give (3, 7) and a pair has one entry
// whichever side found it. The PairKey return type copies the ids out of the references
// std::minmax yields.
PairKey KeyOf(const Collider2D& a, const Collider2D& b) {
    return std::minmax(a.GetInstanceID(), b.GetInstanceID());
}

void Install() {
    auto& p = P();
    if (p.installed) {
        return;
    }
    p.installed = true;
    Engine::AddFrameHook(FramePhase::Physics, [] { Physics2D::Step(); });
    // `installed` stays true through a reset, so the next Register does not add the hooks a second
    // time.
    Engine::AddResetHook([] {
        P().colliders.clear();
        P().contacts.clear();
        P().paths.clear();
    });
}

enum class Phase { Enter, Stay, Exit };

// Tells the listeners on `self`'s object (and on its body's object) about `other`.
void Tell(Collider2D& self, Collider2D& other, Phase phase) {
    std::vector<SceneObject*> objects{&self.sceneObject()};
    // The body's object is added only when it differs from the collider's own, otherwise its
    // listeners would hear the event twice.
    if (auto* body = self.AttachedRigidbody(); body && &body->sceneObject() != objects[0]) {
        objects.push_back(&body->sceneObject());
    }
    for (auto* object : objects) {
        for (auto* listener : object->GetComponents<Component>()) {
            auto* handler = dynamic_cast<TriggerListener2D*>(listener);
            if (!handler || !listener->IsActiveAndEnabled()) {
                continue;
            }
            switch (phase) {
            case Phase::Enter:
                handler->OnTriggerEnter2D(other);
                break;
            case Phase::Stay:
                handler->OnTriggerStay2D(other);
                break;
            case Phase::Exit:
                handler->OnTriggerExit2D(other);
                break;
            }
        }
    }
}

struct TriggerEvent {
    Contact contact;
    Phase phase;
};

// Both sides are told, `a` first. The Refs are resolved per event because an earlier handler may
// have destroyed a collider.
void Deliver(const std::vector<TriggerEvent>& events) {
    for (const auto& event : events) {
        auto* a = event.contact.a.Get();
        auto* b = event.contact.b.Get();
        if (!a || !b) {
            continue;
        }
        Tell(*a, *b, event.phase);
        // Resolved again, since the first Tell may have destroyed either side.
        if ((a = event.contact.a.Get()) && (b = event.contact.b.Get())) {
            Tell(*b, *a, event.phase);
        }
    }
}

// Counter-clockwise for a positive angle with y up; the angle is in radians.
Vector2 Rotate(Vector2 v, float angle) {
    float c = std::cos(angle);
    float s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Works in the box's own frame, where the nearest point of the box is a plain clamp. With half
// extents (10, 5) and a local centre of (13, 9) the nearest point is (10, 5), the gap is (3, 4),
// and a radius of 5 just touches, which counts as overlap.
bool CircleBox(Vector2 center, float radius, const ColliderShape& box) {
    Vector2 local = Rotate(center - box.center, -box.angle);
    Vector2 nearest{std::clamp(local.x, -box.halfExtents.x, box.halfExtents.x),
                    std::clamp(local.y, -box.halfExtents.y, box.halfExtents.y)};
    return (local - nearest).SqrMagnitude() <= radius * radius;
}

bool BoxBox(const ColliderShape& a, const ColliderShape& b) {
    // Separating axes: the two boxes' own axes.
    const ColliderShape* boxes[2] = {&a, &b};
    // Opposite sides of a box are parallel, so two axes per box are enough. One axis with a gap
    // proves the boxes apart; only when all four overlap do they touch.
    for (const auto* box : boxes) {
        for (int axisIndex = 0; axisIndex < 2; ++axisIndex) {
            Vector2 axis = Rotate(axisIndex == 0 ? Vector2{1, 0} : Vector2{0, 1}, box->angle);
            auto project = [&](const ColliderShape& s) {
                Vector2 ux = Rotate({1, 0}, s.angle);
                Vector2 uy = Rotate({0, 1}, s.angle);
                float center = Vector2::Dot(s.center, axis);
                // Half the length of the box's shadow on the axis. A box with half extents 10 and
                // 10 turned by 45 degrees reaches about 14.1 along x.
                float reach = std::abs(Vector2::Dot(ux, axis)) * s.halfExtents.x +
                              std::abs(Vector2::Dot(uy, axis)) * s.halfExtents.y;
                return std::make_pair(center - reach, center + reach);
            };
            auto [minA, maxA] = project(a);
            auto [minB, maxB] = project(b);
            if (maxA < minB || maxB < minA) {
                return false;
            }
        }
    }
    return true;
}

// Shifts the bounds together with the centre, because Overlap rejects on the bounds first and
// stale ones would hide a hit.
ColliderShape Moved(ColliderShape shape, Vector2 center) {
    Vector2 delta = center - shape.center;
    shape.center = center;
    shape.boundsMin += delta;
    shape.boundsMax += delta;
    return shape;
}

float SmallestExtent(const ColliderShape& shape) {
    return shape.kind == ColliderShape::Kind::Circle ? shape.radius
                                                     : std::min(shape.halfExtents.x, shape.halfExtents.y);
}

// Tests `mover` at points along its path from `from` to its centre: steps of half its smallest extent.
bool SweptOverlap(const ColliderShape& mover, Vector2 from, const ColliderShape& other) {
    float distance = Vector2::Distance(from, mover.center);
    // The floor of 0.01 keeps a shape with no extent from causing a division by zero.
    float step = std::max(SmallestExtent(mover) * 0.5f, 0.01f);
    // A smallest extent of 20 gives steps of 10, so a path of 100 takes 10 samples. Beyond 256
    // samples the spacing grows instead, which bounds the cost of a very long jump.
    int samples = std::min(256, static_cast<int>(std::ceil(distance / step)));
    // Runs from near the end back to `from`: with 10 samples t goes 0.9, 0.8, down to 0. The end
    // point itself is tested after the loop, which is also the sole test when nothing moved and
    // samples is 0.
    for (int i = samples; i >= 1; --i) {
        float t = static_cast<float>(i - 1) / static_cast<float>(samples);
        if (Physics2D::Overlap(Moved(mover, Vector2::Lerp(from, mover.center, t)), other)) {
            return true;
        }
    }
    return Physics2D::Overlap(mover, other);
}

// x fills the high 32 bits and y the low ones. The cast to unsigned stops a negative y from
// spreading its sign bits over x.
long long CellKey(int x, int y) {
    return (static_cast<long long>(x) << 32) ^ static_cast<unsigned>(y);
}

// Floors rather than truncates, so -10 falls in cell -1 and not in cell 0 beside +10.
int CellOf(float v) {
    return static_cast<int>(std::floor(v / Physics2D::CELL));
}

} // namespace

bool Physics2D::Overlap(const ColliderShape& a, const ColliderShape& b) {
    // Cheap rejection by bounds, which must therefore enclose the shape. Bounds that merely touch
    // go on to the exact test.
    if (a.boundsMax.x < b.boundsMin.x || b.boundsMax.x < a.boundsMin.x || a.boundsMax.y < b.boundsMin.y ||
        b.boundsMax.y < a.boundsMin.y) {
        return false;
    }
    using Kind = ColliderShape::Kind;
    if (a.kind == Kind::Circle && b.kind == Kind::Circle) {
        float reach = a.radius + b.radius;
        return (a.center - b.center).SqrMagnitude() <= reach * reach;
    }
    if (a.kind == Kind::Circle) {
        return CircleBox(a.center, a.radius, b);
    }
    if (b.kind == Kind::Circle) {
        return CircleBox(b.center, b.radius, a);
    }
    return BoxBox(a, b);
}

void Physics2D::Register(Collider2D& collider) {
    Install();
    auto& p = P();
    p.colliders.emplace_back(&collider);
    // Without this, a continuous collider would sweep from where it was before it went away.
    p.paths.erase(collider.GetInstanceID()); // a collider that comes back starts where it is
}

void Physics2D::Unregister(Collider2D& collider) {
    auto& p = P();
    // Takes the chance to drop entries whose collider is already gone.
    std::erase_if(p.colliders, [&](const Ref<Collider2D>& c) { return !c || c.Get() == &collider; });
    p.paths.erase(collider.GetInstanceID());
    // The other side hears the exit now, while this collider still exists.
    std::vector<TriggerEvent> exits;
    for (auto it = p.contacts.begin(); it != p.contacts.end();) {
        if (it->second.a.Get() == &collider || it->second.b.Get() == &collider) {
            exits.push_back({it->second, Phase::Exit});
            it = p.contacts.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& event : exits) {
        auto* a = event.contact.a.Get();
        auto* b = event.contact.b.Get();
        if (a && b) {
            Tell(a == &collider ? *b : *a, collider, Phase::Exit);
        }
    }
}

void Physics2D::Step() {
    auto& p = P();
    struct Item {
        Collider2D* collider;
        ColliderShape shape;
        Rigidbody2D* body;
    };
    std::vector<Item> movers;
    std::vector<Item> statics;
    // A collider that is inactive is left out of both lists, so its stored contacts turn into
    // exits below.
    for (auto& ref : p.colliders) {
        auto* collider = ref.Get();
        if (!collider || !collider->IsActiveAndEnabled()) {
            continue;
        }
        Item item{collider, collider->WorldShape(), collider->AttachedRigidbody()};
        (item.body ? movers : statics).push_back(item);
    }

    std::unordered_map<long long, std::vector<std::size_t>> grid;
    for (std::size_t i = 0; i < statics.size(); ++i) {
        const auto& shape = statics[i].shape;
        for (int x = CellOf(shape.boundsMin.x); x <= CellOf(shape.boundsMax.x); ++x) {
            for (int y = CellOf(shape.boundsMin.y); y <= CellOf(shape.boundsMax.y); ++y) {
                grid[CellKey(x, y)].push_back(i);
            }
        }
    }

    std::map<PairKey, Contact> found;
    // Holds the stamp of the last mover that met each static. A static spanning several cells is
    // then tested once per mover, with no clearing in between; stamps start at 1, so 0 means not
    // met yet.
    std::vector<unsigned> seen(statics.size(), 0);
    unsigned stamp = 0;
    for (std::size_t m = 0; m < movers.size(); ++m) {
        auto& mover = movers[m];
        int id = mover.collider->GetInstanceID();
        Vector2 from = mover.shape.center;
        auto path = p.paths.find(id);
        // Only continuous bodies sweep, and only if the epoch has not changed since the stored
        // centre; otherwise the path shrinks to the current position.
        if (mover.body->continuous && path != p.paths.end() && path->second.epoch == mover.body->PathEpoch()) {
            from = path->second.center;
        }
        // Stored for bodies that are not continuous too, so one switched to continuous has a start
        // point on the next Step.
        p.paths[id] = {mover.shape.center, mover.body->PathEpoch()};

        Vector2 sweptMin{std::min(from.x, mover.shape.center.x), std::min(from.y, mover.shape.center.y)};
        Vector2 sweptMax{std::max(from.x, mover.shape.center.x), std::max(from.y, mover.shape.center.y)};
        // Half the size of the bounds, added around the path. Moving from x 0 to 100 with bounds
        // 20 wide covers -10 to 110, which is cells -1 to 1.
        Vector2 reach = (mover.shape.boundsMax - mover.shape.boundsMin) * 0.5f;
        sweptMin -= reach;
        sweptMax += reach;

        ++stamp;
        for (int x = CellOf(sweptMin.x); x <= CellOf(sweptMax.x); ++x) {
            for (int y = CellOf(sweptMin.y); y <= CellOf(sweptMax.y); ++y) {
                auto cell = grid.find(CellKey(x, y));
                if (cell == grid.end()) {
                    continue;
                }
                for (std::size_t index : cell->second) {
                    if (seen[index] == stamp) {
                        continue;
                    }
                    seen[index] = stamp;
                    if (SweptOverlap(mover.shape, from, statics[index].shape)) {
                        found[KeyOf(*mover.collider, *statics[index].collider)] = {mover.collider,
                                                                                   statics[index].collider};
                    }
                }
            }
        }
        // Starting at m + 1 visits each pair of movers once. Colliders of the same body never
        // trigger each other, and movers are compared at their current positions, without a sweep.
        for (std::size_t n = m + 1; n < movers.size(); ++n) {
            if (movers[n].body != mover.body && Overlap(mover.shape, movers[n].shape)) {
                found[KeyOf(*mover.collider, *movers[n].collider)] = {mover.collider, movers[n].collider};
            }
        }
    }

    std::vector<TriggerEvent> events;
    for (auto& [key, contact] : found) {
        // Looks at the previous contacts, so this must run before they are replaced.
        events.push_back({contact, p.contacts.count(key) ? Phase::Stay : Phase::Enter});
    }
    for (auto& [key, contact] : p.contacts) {
        if (!found.count(key)) {
            events.push_back({contact, Phase::Exit});
        }
    }
    // Stored before delivery, so an Unregister made by a handler acts on the new contacts.
    p.contacts = std::move(found);
    Deliver(events);
}

std::size_t Physics2D::ContactCount() {
    return P().contacts.size();
}

} // namespace Platform
