#pragma once
// Internal: moving a node along its time. Moving forward runs the callbacks that the move passes;
// moving backward (a yoyo sequence, a rewind) only sets values. Every function returns false when the node
// was killed or jumped in time by a callback on the way, so the caller stops touching it.

#include "platform/tween/TweenPool.h"

namespace Platform::TweenCore {

// Seconds from the start to the end of the last loop, delay included (infinite when endless).
double Span(const Node& node);

// Moves the node to `time` (seconds since its start, delay included).
bool Goto(TweenPool& pool, Node& node, double time);

// Back to the values of the start, ready to play again from the beginning.
bool Rewind(TweenPool& pool, Node& node);

// Jumps to the end and completes; an endless node ends with its current loop.
void Complete(TweenPool& pool, Node& node);

} // namespace Platform::TweenCore
