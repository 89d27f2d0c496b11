#pragma once
// LocalNotifications: notification channels and showing a notification on one. On the desktop it goes
// to the session's notification service (libnotify over D-Bus) on a worker thread, so no frame waits
// for it; without a reachable service the notification is written to the log instead. Title and body come
// from outside (a push message): control characters are dropped, the title is cut at MAX_TITLE_CHARS and
// the body at MAX_BODY_CHARS characters, in the log line too, and the body is escaped (BodyMarkup).

#include "platform/net/Task.h"

#include <chrono>
#include <cstddef>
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
    static constexpr std::size_t MAX_TITLE_CHARS = 256;
    static constexpr std::size_t MAX_BODY_CHARS = 1024;

    static void RegisterChannel(const NotificationChannel& channel);
    static const NotificationChannel* FindChannel(const std::string& id);
    // False (and an error line) for a channel that was not registered.
    static bool Show(const LocalNotification& notification, const std::string& channelId);
    // Whether a notification service answers. Never waits: the first call starts the question on a worker
    // and says false; later calls give the cached answer once it has come.
    static bool IsServiceAvailable();
    // The same question awaited: the answer once the probe, run on the notification worker, has come.
    static Task<bool> IsServiceAvailableAsync();
    // Text as it is shown: valid UTF-8 without control characters (the body keeps its line breaks), at
    // most `maxChars` characters.
    static std::string CleanText(const std::string& text, std::size_t maxChars, bool keepLineBreaks);
    // The notification text as the service's body markup: "<", "&" and quotes escaped, so that text from a
    // push message shows as written and never as markup or a link.
    static std::string BodyMarkup(const std::string& text);
    static void WaitForPending();
    static void ResetForTest();
};

} // namespace Platform
