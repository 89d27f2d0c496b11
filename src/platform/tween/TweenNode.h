#pragma once
// Internal: the pooled state behind a Tween handle. A node is a tweener (one value track) or a sequence
// (a timeline of items). Nodes are reused; `generation` changes on every kill so old handles stop matching.

#include "platform/tween/Tween.h"

#include <limits>
#include <memory>
#include <variant>
#include <vector>

namespace Platform::TweenCore {

inline constexpr std::uint32_t NO_SLOT = std::numeric_limits<std::uint32_t>::max();

template <TweenValue T> struct Track {
    Getter<T> get;
    Setter<T> set;
    T end{};    // as given: the end value, or the change when relative
    T from{};   // explicit start value when hasFrom
    T start{};  // resolved when the tween first starts
    T target{}; // resolved end value
    bool hasFrom = false;
};

using AnyTrack =
    std::variant<std::monostate, Track<float>, Track<Vector2>, Track<Vector3>, Track<Color>, Track<Quaternion>>;

// A sequence's entry: a nested node (slot and generation) or, with generation 0, a callback.
struct SequenceItem {
    float start = 0;
    std::uint32_t slot = NO_SLOT;
    std::uint32_t generation = 0;
    TweenCallback callback;
    bool fired = false;

    bool IsCallback() const { return generation == 0; }
};

enum class NodeKind : std::uint8_t { Tweener, Sequence };

struct Node {
    std::uint32_t slot = 0;
    std::uint32_t generation = 1;
    std::uint32_t version = 0; // changes when a control jumps in time, so a running update stops
    bool alive = false;
    NodeKind kind = NodeKind::Tweener;

    // Settings.
    float duration = 0; // seconds of one loop as given (a speed when speedBased)
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = DEFAULT_EASE;
    float overshoot = BACK_OVERSHOOT;
    std::function<float(float)> customEase;
    bool relative = false;
    bool speedBased = false;
    bool unscaled = false;
    bool autoKill = true;

    // Target.
    std::weak_ptr<const void> life;
    const void* targetId = nullptr;
    bool hasTarget = false;

    // Place: the sequence that owns this node, if any.
    std::uint32_t parent = NO_SLOT;

    // Playback.
    bool playing = true;
    bool started = false;  // OnStart ran
    bool captured = false; // start and end values resolved
    bool complete = false;
    double time = 0; // seconds since the start, delay included
    int completedLoops = 0;
    float length = 0; // seconds of one loop, resolved

    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onStepComplete;
    TweenCallback onComplete;
    TweenCallback onKill;

    AnyTrack track;

    // Sequence timeline, sorted by start.
    std::vector<SequenceItem> items;
    float lastItemStart = 0; // where Join places the next item
    double cursor = 0;       // the timeline's time in the current loop

    bool IsNested() const { return parent != NO_SLOT; }
    void SetTarget(std::weak_ptr<const void> token, const void* id) {
        life = std::move(token);
        targetId = id;
        hasTarget = true;
    }
    bool TargetGone() const { return hasTarget && life.expired(); }
};

} // namespace Platform::TweenCore
