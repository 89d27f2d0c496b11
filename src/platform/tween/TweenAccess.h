#pragma once
// Internal: the bridge between handles and pooled nodes.

#include "platform/tween/Sequence.h"
#include "platform/tween/TweenPool.h"

namespace Platform::TweenCore {

struct Access {
    static Tween MakeTween(const Node& node) { return Tween(node.slot, node.generation); }
    static Sequence MakeSequence(const Node& node) { return Sequence(node.slot, node.generation); }
    static Node* Resolve(const Tween& tween) { return TweenPool::Instance().Find(tween._slot, tween._generation); }
};

} // namespace Platform::TweenCore
