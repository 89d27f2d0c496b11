// Index: node identity check · capture of start values · rendering a loop position · sequence items
// forward and backward · Goto, the one walk forward through delay, start, loops and completion.

#include "platform/tween/TweenTimeline.h"

#include "platform/tween/TweenValues.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform::TweenCore {
namespace {

// Remembers a node's identity so that a walk can tell whether a callback killed or moved it.
class Still {
public:
    explicit Still(const Node& node) : _node(node), _generation(node.generation), _version(node.version) {}
    // A kill changes the generation, a jump such as Complete only the version. The values are
    // copied on construction, so create a Still before the first call that may run user code.
    bool Here() const { return _node.alive && _node.generation == _generation && _node.version == _version; }

private:
    const Node& _node;
    std::uint32_t _generation;
    std::uint32_t _version;
};

// The result is not clamped, so an ease may overshoot below 0 or above 1.
float EasedShare(const Node& node, float t) {
    return node.customEase ? node.customEase(t) : EaseValue(node.ease, t, node.overshoot);
}

// Resolves what is known only at the start: a sequence's length, or a tweener's start, target and
// speed-based length. False means the node must not be used further.
bool Capture(TweenPool& pool, Node& node) {
    if (node.kind == NodeKind::Sequence) {
        for (const SequenceItem& item : node.items) {
            if (Node* child = item.IsCallback() ? nullptr : pool.Find(item.slot, item.generation)) {
                // The latest end wins: a child placed at 1 with a delay of 0.5 and two loops of 2
                // seconds ends at 5.5.
                node.length = std::max(node.length, static_cast<float>(item.start + Span(*child)));
            }
        }
        node.captured = true;
        return true;
    }
    if (node.TargetGone()) {
        pool.Kill(node, false);
        return false;
    }
    Still still(node);
    std::visit(
        [&node](auto& track) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(track)>, std::monostate>) {
                track.start = track.hasFrom ? track.from : track.get();
                track.target = node.relative ? Offset(track.start, track.end) : track.end;
                if (node.speedBased) {
                    // A distance of 10 at speed 4 takes 2.5 seconds. A speed of zero or less gives
                    // length 0, which Render shows as the end of the loop.
                    node.length = node.duration > 0 ? Distance(track.start, track.target) / node.duration : 0;
                }
            }
        },
        node.track);
    node.captured = true;
    return still.Here();
}

bool MoveChildren(TweenPool& pool, Node& sequence, double to);

// Shows loop `loop` at `position` seconds into it.
bool Render(TweenPool& pool, Node& node, int loop, double position) {
    // Loops count from 0, so the second, fourth and so on run back.
    bool backward = node.loopType == LoopType::Yoyo && loop % 2 == 1;
    if (node.kind == NodeKind::Sequence) {
        return MoveChildren(pool, node, backward ? node.length - position : position);
    }
    if (node.TargetGone()) {
        pool.Kill(node, false);
        return false;
    }
    Still still(node);
    float t = node.length > 0 ? std::clamp(static_cast<float>(position / node.length), 0.0f, 1.0f) : 1.0f;
    // The way back evaluates the ease at 1 - t and so retraces the curve of the way out.
    float share = EasedShare(node, backward ? 1 - t : t);
    // Half of loop 2 with a linear ease gives 2.5, two whole changes and half of a third.
    float amount = node.loopType == LoopType::Incremental ? static_cast<float>(loop) + share : share;
    std::visit(
        [amount](auto& track) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(track)>, std::monostate>) {
                track.set(Interpolate(track.start, track.target, amount));
            }
        },
        node.track);
    return still.Here();
}

// Backward moves set values only; the node forgets the loops and completion it passes back over.
bool RenderBack(TweenPool& pool, Node& node, double to) {
    node.time = to;
    node.complete = false;
    if (!node.captured) {
        return true;
    }
    // Zero inside the delay, so moving back into it shows the start value.
    double active = std::max(0.0, to - node.delay);
    // With delay 1, length 2 and three loops, time 4 is loop 1 at position 1. Time 7 would be loop
    // 3, which is capped to loop 2 at its end.
    int loop = node.length > 0 ? static_cast<int>(active / node.length) : 0;
    if (node.loops > 0) {
        loop = std::min(loop, node.loops - 1);
    }
    node.completedLoops = loop;
    double position = std::min(active - loop * static_cast<double>(node.length), static_cast<double>(node.length));
    return Render(pool, node, loop, position);
}

bool MoveForward(TweenPool& pool, Node& sequence, double to, const Still& still) {
    for (std::size_t i = 0; i < sequence.items.size(); ++i) {
        SequenceItem& item = sequence.items[i];
        // Items are sorted by start, so the rest lie later still.
        if (item.start > to) {
            break;
        }
        if (item.IsCallback()) {
            if (!item.fired) {
                item.fired = true;
                pool.Invoke(item.callback);
            }
        } else if (Node* child = pool.Find(item.slot, item.generation)) {
            // Capped at the child's span, so a long step lands exactly on its end; a child already
            // there returns early from Goto.
            Goto(pool, *child, std::min(to - item.start, Span(*child)));
        }
        if (!still.Here()) {
            return false;
        }
    }
    return true;
}

bool MoveBackward(TweenPool& pool, Node& sequence, double from, double to, const Still& still) {
    for (std::size_t i = sequence.items.size(); i-- > 0;) {
        SequenceItem& item = sequence.items[i];
        if (item.start > from) {
            continue;
        }
        if (item.IsCallback()) {
            // Going back runs no callbacks; it re-arms those at or after the new time. Moving to 2
            // re-arms a callback at 2 but not one at 1.
            item.fired = item.fired && item.start < to;
            continue;
        }
        if (Node* child = pool.Find(item.slot, item.generation)) {
            // Children that start after the new time go to 0, their own start.
            Goto(pool, *child, std::clamp(to - item.start, 0.0, Span(*child)));
        }
        if (!still.Here()) {
            return false;
        }
    }
    return true;
}

// Items are visited in timeline order going forward and in reverse going back, so that several tweens of
// one property leave the value of the one nearest in time.
bool MoveChildren(TweenPool& pool, Node& sequence, double to) {
    Still still(sequence);
    double from = sequence.cursor;
    // Stored before the walk, so a callback that moves the sequence again starts from the right
    // place and is not overwritten afterwards.
    sequence.cursor = to;
    // Equal times count as forward, so items at 0 run on the first update even if no time has
    // passed.
    return to >= from ? MoveForward(pool, sequence, to, still) : MoveBackward(pool, sequence, from, to, still);
}

// Between two loops: a sequence that restarts goes back to its start values first.
bool BeginLoop(TweenPool& pool, Node& node) {
    if (node.kind != NodeKind::Sequence || node.loopType == LoopType::Yoyo) {
        return true;
    }
    // Also re-arms the callbacks for the next loop. Tweeners skip this because Render sets their
    // value from the position alone.
    return MoveChildren(pool, node, 0);
}

} // namespace

double Span(const Node& node) {
    if (node.loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return node.delay + static_cast<double>(node.loops) * node.length;
}

// Moves the node to time `to`, delay included, playing every loop end on the way with its
// callbacks. False means a callback or a released target ended or moved the node, and the caller
// must leave it alone.
bool Goto(TweenPool& pool, Node& node, double to) {
    Still still(node);
    if (to < node.time) {
        return RenderBack(pool, node, to) && still.Here();
    }
    // A step of zero does nothing, except that a tween not yet started goes on, so one without
    // delay can start at time 0.
    if (node.started && to == node.time) {
        return true;
    }
    node.time = to;
    if (to < node.delay) {
        return true;
    }
    if (!node.captured && !Capture(pool, node)) {
        return false;
    }
    if (!node.started) {
        node.started = true;
        pool.Invoke(node.onStart);
        if (!still.Here()) {
            return false;
        }
    }
    // Must follow Capture, which may set the length that Span uses. It also turns the infinity
    // passed by Complete into the real end.
    to = std::min(to, Span(node));
    node.time = to;
    for (;;) {
        double loopEnd = node.delay + (node.completedLoops + 1.0) * node.length;
        if (to < loopEnd) {
            break;
        }
        // Each loop end is shown exactly, even within one large step. With length 1 and no delay,
        // going to 2.5 renders the ends of loops 0 and 1, then loop 2 at 0.5.
        if (!Render(pool, node, node.completedLoops, node.length)) {
            return false;
        }
        pool.Invoke(node.onUpdate);
        if (!still.Here()) {
            return false;
        }
        ++node.completedLoops;
        pool.Invoke(node.onStepComplete);
        if (!still.Here()) {
            return false;
        }
        if (node.loops >= 0 && node.completedLoops >= node.loops) {
            // Set before OnComplete runs, so a Complete called from inside it returns at once.
            node.complete = true;
            pool.Invoke(node.onComplete);
            return still.Here();
        }
        if (!BeginLoop(pool, node)) {
            return false;
        }
        // Without length loopEnd never passes `to`, and an endless tween would stay in this loop
        // forever.
        if (node.length <= 0) {
            break; // endless and of no length: one loop per update
        }
    }
    double position = to - node.delay - node.completedLoops * static_cast<double>(node.length);
    if (!Render(pool, node, node.completedLoops, position)) {
        return false;
    }
    pool.Invoke(node.onUpdate);
    return still.Here();
}

bool Rewind(TweenPool& pool, Node& node) {
    Still still(node);
    // Shows the start value again; `captured` stays set, so the next run uses the same start and
    // target.
    if (node.captured && !RenderBack(pool, node, 0)) {
        return false;
    }
    if (node.kind == NodeKind::Sequence) {
        node.cursor = 0;
    }
    node.time = 0;
    node.completedLoops = 0;
    node.complete = false;
    node.started = false;
    return still.Here();
}

void Complete(TweenPool& pool, Node& node) {
    if (node.complete) {
        return;
    }
    // Stops walks of this node already on the stack; the Still below is created afterwards and so
    // accepts the new version.
    ++node.version;
    if (node.loops < 0) {
        // An endless tween ends with its current loop: after 3 completed loops the count becomes
        // 4.
        node.loops = node.completedLoops + 1;
    }
    Still still(node);
    // The remaining loops are all played, with their callbacks. A nested node is not killed, since
    // its sequence may play it again.
    if (Goto(pool, node, std::numeric_limits<double>::infinity()) && still.Here() && node.complete && node.autoKill &&
        !node.IsNested()) {
        pool.Kill(node, true);
    }
}

} // namespace Platform::TweenCore
