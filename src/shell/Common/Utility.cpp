/*
 * Builds all the timed callbacks on one routine, Wait, and one starter, Start. The TimeCoroutine
 * forms differ only in the flag that decides what an empty action does, and the Timeout forms hand
 * the resulting routine to a component.
 */
#include "shell/Common/Utility.h"

#include "platform/core/Log.h"

#include <stdexcept>

namespace {

// The action is taken by value so that the suspended routine owns it after the caller has
// returned.
Platform::Routine Wait(float time, std::function<void()> action, bool skipMissing) {
    co_await Platform::WaitForSeconds(time);
    if (action) {
        action();
    } else if (!skipMissing) {
        // Reached only after the delay, so an empty action surfaces late, inside the routine, and
        // not at the call to Timeout.
        throw std::invalid_argument("Timed callback without an action");
    }
}

Platform::RoutineHandle Start(Platform::Component* component, Platform::Routine routine) {
    // Without a component there is nothing to run the routine, so the caller gets an empty handle
    // and the action is not called.
    if (!component) {
        Platform::Log::Error("Timed callback without a component");
        return {};
    }
    return component->StartRoutine(std::move(routine));
}

} // namespace

namespace Coloring1::Common {
Platform::RoutineHandle Utility::Timeout(Platform::Component* component, float time, std::function<void()> action) {
    return Start(component, TimeCoroutine(time, std::move(action)));
}
Platform::Routine Utility::TimeCoroutine(float time, std::function<void()> action) {
    return Wait(time, std::move(action), false);
}
} // namespace Coloring1::Common

namespace Coloring1::Tools {
Platform::RoutineHandle Utility::Timeout(Platform::Component* component, float time, std::function<void()> action) {
    return Start(component, TimeCoroutine(time, std::move(action)));
}
Platform::Routine Utility::TimeCoroutine(float time, std::function<void()> action) {
    return Wait(time, std::move(action), true);
}
} // namespace Coloring1::Tools

namespace Corvelle::Utils {
Platform::Routine Utility::TimeCoroutine(float time, std::function<void()> action) {
    return Wait(time, std::move(action), true);
}
} // namespace Corvelle::Utils
