/*
 * Checks the push service's dependencies in the background and tells listeners when they are in
 * order. Start launches the check without waiting for it; after a failure or any status but
 * Available the event is not raised.
 */
#include "notify/FirebaseInvoker.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/device/PushMessaging.h"

#include <exception>
#include <optional>
#include <string>

namespace Corvelle::Notifications {

namespace {

// The nested error's message, with the errors nested in it in turn; empty when there is none.
std::string InnerText(const std::exception& error) {
    try {
        // Does nothing when no error is nested, so control falls through to the empty return. For
        // A holding B holding C, the result is "B ---> C".
        std::rethrow_if_nested(error);
    } catch (const std::exception& inner) {
        std::string text = inner.what();
        if (auto deeper = InnerText(inner); !deeper.empty()) {
            text += " ---> " + deeper;
        }
        return text;
    } catch (...) {
        return "unknown error";
    }
    return {};
}

} // namespace

void FirebaseInvoker::Start() {
    (void)WakeAsync();
}

Platform::Task<> FirebaseInvoker::WakeAsync() {
    // The component may be destroyed while the check is awaited, so after it only this reference
    // is consulted, not `this`.
    Platform::Ref<FirebaseInvoker> self(this);
    std::optional<Platform::DependencyStatus> status;
    try {
        status = co_await Platform::PushMessaging::Current().CheckAndFixDependenciesAsync();
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string(WAKE_ERROR) + error.what());
        Platform::Log::Error(WAKE_INNER_ERROR + InnerText(error));
        co_return;
    }
    auto* invoker = self.Get();
    if (invoker && status == Platform::DependencyStatus::Available) {
        invoker->OnFirebasePrepared.Invoke();
    }
}

} // namespace Corvelle::Notifications
