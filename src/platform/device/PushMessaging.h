#pragma once
// PushMessaging: the push-messaging service the app subscribes to. No such service exists on a desktop:
// the desktop stand-in answers the readiness check with "unavailable" (so no listener is attached and no
// token is reported) and says so once in the log. PushMessagingDouble lets tests raise tokens and messages,
// also from other threads, as the real service may; either way the events reach listeners on the main thread.

#include "platform/core/Event.h"
#include "platform/net/Task.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Platform {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

struct PushNotification {
    std::string title;
    std::string body;
};

struct PushMessage {
    std::optional<PushNotification> notification; // absent for a data-only message
    std::map<std::string, std::string> data;
};

class IPushMessaging {
public:
    virtual ~IPushMessaging() = default;
    // The dependency check-and-fix: yields the status, or fails with the service's error.
    virtual Task<DependencyStatus> CheckAndFixDependenciesAsync() = 0;

    Event<const std::string&> TokenReceived;
    Event<const PushMessage&> MessageReceived;
};

class PushMessaging {
public:
    static IPushMessaging& Current();
    static void SetForTest(std::shared_ptr<IPushMessaging> service); // nullptr restores the stand-in
};

class DesktopPushMessaging final : public IPushMessaging {
public:
    // Written once per process, at the first readiness check.
    static constexpr const char* NOT_AVAILABLE_LINE =
        "Push messaging is not available on this desktop: no push token or message will arrive";

    Task<DependencyStatus> CheckAndFixDependenciesAsync() override;
};

class PushMessagingDouble final : public IPushMessaging {
public:
    DependencyStatus status = DependencyStatus::Available;
    std::string failWith;   // non-empty: the check fails with this error
    std::string innerError; // with failWith: the error nests this one (std::throw_with_nested)

    Task<DependencyStatus> CheckAndFixDependenciesAsync() override;
    // Safe from any thread; listeners hear it on the main thread in the next frame.
    void RaiseToken(std::string token);
    void RaiseMessage(PushMessage message);
};

} // namespace Platform
