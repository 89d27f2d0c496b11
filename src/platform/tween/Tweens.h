#pragma once
// Tweens: the whole set of running tweens. The frame loop advances them once a frame in its tweens phase
// (hooked in on the first tween); Engine::Reset drops them all without running callbacks.
// Tweens belong to the main thread, like the objects they move.

#include <cstddef>

namespace Platform {

class Object;

class Tweens {
public:
    // Advances every playing top-level tween; tweens started meanwhile wait for the next update.
    static void Update(float scaledSeconds, float unscaledSeconds);
    // Hooks the update into the frame loop; starting a tween does it too.
    static void Install();

    // Kills the top-level tweens and sequences whose target is `target`; returns how many.
    static int Kill(const Object& target, bool complete = false);
    static int KillAll(bool complete = false);

    // Live top-level tweens and sequences, completed ones kept by SetAutoKill(false) included.
    static int ActiveCount();
    // Grows the pool ahead of a known peak so that no frame pays for it.
    static void Reserve(std::size_t count);
    static std::size_t PoolSize();
};

} // namespace Platform
