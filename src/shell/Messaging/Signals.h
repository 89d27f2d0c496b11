#pragma once
// Signals: the process's one hub. `Signals::Get<T>()` is the one instance of signal class T.

#include "shell/Messaging/SignalHub.h"

namespace Messaging {

class Signals {
public:
    template <typename T> static T& Get() { return hub.Get<T>(); }

    static inline SignalHub hub;
};

} // namespace Messaging
