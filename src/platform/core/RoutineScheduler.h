#pragma once
// RoutineScheduler: keeps the running routines and resumes them at their phases of the frame.
// Used by Component and Engine; application code starts routines through Component::StartRoutine.

#include "platform/core/Routine.h"

#include <cstddef>
#include <memory>

namespace Platform {

namespace Detail {
struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::weak_ptr<const void> ownerLife;
    RoutineState* parent = nullptr;      // waits for this one to finish
    std::shared_ptr<RoutineState> inner; // the routine this one waits for
    std::uint64_t suspendedInPass = 0;
    bool running = false;
    bool finished = false;
};
} // namespace Detail

class RoutineScheduler {
public:
    static RoutineHandle Start(Component* owner, Routine routine);
    static void Stop(const std::shared_ptr<Detail::RoutineState>& state);
    static void StopAllOf(Component* owner);

    static void ResumeFramePhase();      // time, frame, condition and operation waits
    static void ResumeEndOfFramePhase(); // EndOfFrame waits
    static void Reset();
    static std::size_t RunningCount();

    // Runs `routine` as the inner routine of `parent`; false when it finished at once.
    static bool StartInner(Routine::Handle parent, Routine routine);

    // How many routines a component owns, so deactivating one without routines costs nothing.
    static void CountOwned(Component* owner, int delta);
};

} // namespace Platform
