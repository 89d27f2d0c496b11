#pragma once
// RunState<T>(): a service's state for one run of the app. It is made at the first use and made anew at
// every engine reset, which stands for a new run (tests reset between cases). One state per type: T is the
// caller's own (declared in its unnamed namespace), or two callers would share it.

#include "platform/core/Engine.h"

namespace Platform {

template <typename T> T& RunState() {
    static T state;
    static const int hook = Engine::AddResetHook([] { state = T{}; });
    (void)hook;
    return state;
}

} // namespace Platform
