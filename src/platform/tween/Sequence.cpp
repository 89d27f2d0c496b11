/*
 * Builds a sequence's timeline as a list of items sorted by start time, held in the sequence's
 * pooled node. Append, Join and AppendCallback only work out a time; Insert and InsertCallback
 * check the sequence, place the item and update the two values the others read, `length` and
 * `lastItemStart`. Refused calls leave the timeline as it was and still return the sequence, so
 * chains go on.
 */
#include "platform/tween/Sequence.h"

#include "platform/core/Log.h"
#include "platform/tween/TweenAccess.h"
#include "platform/tween/TweenTimeline.h"

#include <algorithm>

namespace Platform {

using TweenCore::Access;
using TweenCore::Node;
using TweenCore::NodeKind;
using TweenCore::SequenceItem;
using TweenCore::TweenPool;

namespace {

Node* OpenSequence(const Sequence& sequence) {
    Node* node = Access::Resolve(sequence);
    if (!node) {
        return nullptr;
    }
    if (node->started || node->IsNested()) {
        Log::Error("Tween: a sequence takes new items only before it starts and before it is nested");
        return nullptr;
    }
    return node;
}

// upper_bound puts an item after those with the same start, so equal times keep the order in which
// they were added.
void Place(Node& sequence, SequenceItem item) {
    auto at = std::upper_bound(sequence.items.begin(), sequence.items.end(), item.start,
                               [](float start, const SequenceItem& other) { return start < other.start; });
    sequence.items.insert(at, std::move(item));
}

} // namespace

Sequence Sequence::Create() {
    Node& node = TweenPool::Instance().Acquire(NodeKind::Sequence);
    return Access::MakeSequence(node);
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    Node* sequence = OpenSequence(*this);
    if (!sequence) {
        return *this;
    }
    Node* child = Access::Resolve(tween);
    if (!child || child == sequence || child->IsNested() || child->started) {
        Log::Error("Tween: only a live tween that has not started and is in no sequence can join one");
        return *this;
    }
    // Loops and speed are settled before Span measures the child below, since the sequence's
    // length is taken from that result.
    if (child->loops < 0) {
        Log::Warning("Tween: an endless tween inside a sequence plays one loop");
        child->loops = 1;
    }
    if (child->speedBased) {
        Log::Warning("Tween: a speed-based tween inside a sequence takes its speed as seconds");
        child->speedBased = false;
    }
    child->parent = sequence->slot;
    time = std::max(0.0f, time);
    Place(*sequence, SequenceItem{time, child->slot, child->generation, nullptr, false});
    sequence->lastItemStart = time;
    // Only ever grows: in a timeline of 3 seconds, a span of 1 inserted at 1 leaves the length at
    // 3.
    sequence->length = std::max(sequence->length, static_cast<float>(time + TweenCore::Span(*child)));
    return *this;
}

// Resolves the handle only to read the length; Insert does the checks, so a refusal is logged
// once.
Sequence& Sequence::Append(const Tween& tween) {
    Node* sequence = Access::Resolve(*this);
    return Insert(sequence ? sequence->length : 0.0f, tween);
}

Sequence& Sequence::Join(const Tween& tween) {
    Node* sequence = Access::Resolve(*this);
    return Insert(sequence ? sequence->lastItemStart : 0.0f, tween);
}

// Adds length but no item, so a later Join still goes to the start of the item before the pause.
// After a tween of 2 seconds and a pause of 1, the next Append starts at 3.
Sequence& Sequence::AppendInterval(float seconds) {
    if (Node* sequence = OpenSequence(*this)) {
        sequence->length += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float time, TweenCallback callback) {
    Node* sequence = OpenSequence(*this);
    if (!sequence || !callback) {
        return *this;
    }
    time = std::max(0.0f, time);
    Place(*sequence, SequenceItem{time, TweenCore::NO_SLOT, 0, std::move(callback), false});
    // A callback counts as the last item too, so a Join after it starts at the callback's time.
    sequence->lastItemStart = time;
    sequence->length = std::max(sequence->length, time);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    Node* sequence = Access::Resolve(*this);
    return InsertCallback(sequence ? sequence->length : 0.0f, std::move(callback));
}

} // namespace Platform
