#pragma once
// LocalNotifications: notification channels and showing a notification on one. On the desktop it goes
// to the session's notification service (libnotify over D-Bus) on a worker thread, so no frame waits
// for it; without a reachable service the notification is written to the log instead. The title is plain
// text to the service; the body is escaped (BodyMarkup).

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
    // Whether a notification service answers. Never waits: the first call starts the question on a worker
    // and says false; later calls give the cached answer once it has come.
    static bool IsServiceAvailable();
    // The notification text as the service's body markup: "<", "&" and quotes escaped, so that text from a
    // push message shows as written and never as markup or a link.
    static std::string BodyMarkup(const std::string& text);
    static void WaitForPending();
    static void ResetForTest();
};

} // namespace Platform
