/*
 * Keeps the process's one source of the notification permission, with the desktop form as default.
 */
#include "notify/AndroidNotificationStatus.h"

#include "platform/device/LocalNotifications.h"

namespace Corvelle::Notifications {

namespace {

std::shared_ptr<AndroidNotificationStatus>& Slot() {
    static std::shared_ptr<AndroidNotificationStatus> status = std::make_shared<DesktopNotificationStatus>();
    return status;
}

} // namespace

AndroidNotificationStatus& AndroidNotificationStatus::Current() {
    return *Slot();
}

void AndroidNotificationStatus::SetForTest(std::shared_ptr<AndroidNotificationStatus> status) {
    // The assignment lets go of the former object, so a reference taken from Current must not be
    // kept across this call.
    Slot() = status ? std::move(status) : std::make_shared<DesktopNotificationStatus>();
}

Platform::Task<bool> DesktopNotificationStatus::AreNotificationsEnabledInternal() {
    return Platform::LocalNotifications::IsServiceAvailableAsync();
}

} // namespace Corvelle::Notifications
