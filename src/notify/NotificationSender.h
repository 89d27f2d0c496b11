#pragma once
// NotificationSender: reports the device's push token to the maker's server, so that the server can reach
// the device. One POST of PushNotificationTokenModel to the Notification address, without a bearer token,
// sent and not waited for; a failed report is not retried (the next token reports again). Nothing is sent
// while the Notification address is not configured.
//
// A push token lets anyone who holds it message the device: it is sent, never logged or stored.

#include "notify/PlatformType.h"

#include "platform/net/Task.h"

#include <chrono>
#include <string>

namespace Corvelle::Notifications {

class NotificationSender {
public:
    // Starts the report; the returned task ends when the server has answered (or the send failed, logged).
    Platform::Task<> Send(PlatformType platformType, const std::string& notificationToken);

    // "Android" or "iOS"; std::invalid_argument "Platform <name> is not supported!" otherwise.
    static std::string GetPlatformName(PlatformType platformType);
    // [-]hh:mm:ss: 05:30:00, -05:00:00, 00:00:00.
    static std::string FormatUtcOffset(std::chrono::seconds offset);
};

} // namespace Corvelle::Notifications
