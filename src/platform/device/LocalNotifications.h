#pragma once
// LocalNotifications: notification channels and showing a notification on one. On the desktop it goes
// to the session's notification service (libnotify over D-Bus) on a worker thread, so no frame waits
// for it; without a reachable service the notification is written to the log instead.

#include <chrono>
#include <string>
#include <vector>

namespace Platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3; // 3 default, 4 high
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::chrono::system_clock::time_point fireTime;
};

class LocalNotifications {
public:
    static void RegisterChannel(const NotificationChannel& channel);
    static const NotificationChannel* FindChannel(const std::string& id);
    // False (and an error line) for a channel that was not registered.
    static bool Show(const LocalNotification& notification, const std::string& channelId);
    // Whether a notification service answers (asked once; a permission query on the desktop).
    static bool IsServiceAvailable();
    static void WaitForPending();
    static void ResetForTest();
};

} // namespace Platform
