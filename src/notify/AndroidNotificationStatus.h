#pragma once
// AndroidNotificationStatus: whether the user lets the app show notifications. On Android the answer
// comes from the app's plug-in class (PLUGIN_CLASS, method PLUGIN_METHOD), which is not part of this
// build; on the desktop it is whether a notification service answers on the session bus.

#include "platform/net/Task.h"

#include <memory>

namespace Corvelle::Notifications {

class AndroidNotificationStatus {
public:
    static constexpr const char* PLUGIN_CLASS = "com.crayongarden.notificationchecker.NotificationStatusChecker";
    static constexpr const char* PLUGIN_METHOD = "areNotificationsEnabled";

    virtual ~AndroidNotificationStatus() = default;
    virtual Platform::Task<bool> AreNotificationsEnabledInternal() = 0;

    // The desktop form unless a test has set another.
    static AndroidNotificationStatus& Current();
    static void SetForTest(std::shared_ptr<AndroidNotificationStatus> status); // nullptr: the desktop form
};

// Asks the notification service off the frame (a D-Bus probe can take the bus's whole time-out).
class DesktopNotificationStatus final : public AndroidNotificationStatus {
public:
    Platform::Task<bool> AreNotificationsEnabledInternal() override;
};

} // namespace Corvelle::Notifications
