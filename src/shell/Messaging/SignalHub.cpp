/*
 * Holds the hub's non-template part, the error logged for a repeated Bind.
 */
#include "shell/Messaging/SignalHub.h"

namespace Messaging {

void SignalHub::LogAlreadyRegistered(const std::string& typeName) {
    Platform::Log::Error("Signal already registered for type " + typeName);
}

} // namespace Messaging
