#pragma once
// NotificationChecker: when it starts, asks whether notifications are allowed and, at the first check or
// when the answer differs from the stored one, logs the event "Notification.true" or "Notification.false"
// and stores 1 or 0 under "NotificationStatus". The same answer as last time does nothing.

#include "platform/core/Component.h"
#include "platform/net/Task.h"

#include <optional>

namespace Corvelle::Notifications {

class NotificationChecker : public Platform::Component {
public:
    static constexpr const char* EVENT_ID = "Notification";

    Platform::Task<bool> GetTheRealStatus();
    // The stored answer; empty before the first check.
    std::optional<bool> GetTheStatus() const;
    void SetTheStatus(bool status);
    void SendTheLog(bool status);

    // The check of Start, for callers that wait for it.
    Platform::Task<> CheckAsync();

protected:
    void Start() override;
};

} // namespace Corvelle::Notifications
