#pragma once
// Sequence: a timeline of tweens, callbacks and pauses that plays, loops and is controlled as one tween.
//
//   Append(tween)          at the current end of the timeline
//   Join(tween)            at the start of the item added last (plays alongside it)
//   Insert(time, tween)    at `time` seconds
//   AppendInterval(s)      a pause of `s` seconds at the end
//   AppendCallback(fn)     a call at the current end; InsertCallback(time, fn) at `time`
//
// Build it in the frame it is created: items go in only before the sequence starts, a tween only before
// it starts itself, and a tween belongs to one sequence. Give a tween its delay and loops before adding
// it: its place on the timeline is fixed then. A nested tween's own delay shifts it on the
// timeline, its loops repeat within its span (an endless one plays once), its OnStart runs once, and its
// other callbacks run each time the timeline passes them going forward. A yoyo pass back only sets values.
// Loops of a whole sequence restart (Restart, also Incremental) or go back and forth (Yoyo).

#include "platform/tween/Tween.h"

namespace Platform {

class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float time, TweenCallback callback);

private:
    friend struct TweenCore::Access;
    using Tween::Tween;
};

} // namespace Platform
