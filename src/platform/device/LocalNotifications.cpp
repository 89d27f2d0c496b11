/*
 * Shows notifications through libnotify, with the work that talks to the bus done on background
 * jobs. A notification needs a registered channel; its text is cleaned, copied into a job together
 * with the channel and shown there, or just logged when no service answers. Whether a service
 * exists is probed at first need and remembered in the shared state, which one mutex guards.
 */
#include "platform/device/LocalNotifications.h"

#include "platform/core/Log.h"
#include "platform/device/BackgroundJobs.h"
#include "platform/io/Utf8.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>

namespace Platform {
namespace {

// The mutex guards the channels, the answer and the probing flag; the jobs have a lock of their
// own. An unset answer means that no probe has finished yet.
struct State {
    std::mutex mutex;
    std::map<std::string, NotificationChannel> channels;
    std::optional<bool> available;
    bool probing = false;
    BackgroundJobs jobs;
};

State& S() {
    static State state;
    return state;
}

// Without a session bus libnotify would try to start one; a desktop session always sets the address
// ("disabled:" says there is none).
bool ProbeService() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus || std::string_view(bus) == "disabled:") {
        return false;
    }
    if (!notify_is_initted() && !notify_init("Crayon Garden")) {
        return false;
    }
    char* name = nullptr;
    char* vendor = nullptr;
    char* version = nullptr;
    char* protocol = nullptr;
    // Only a running service can answer this, so success proves there is one. The strings belong
    // to the caller, and g_free() accepts those left null.
    bool ok = notify_get_server_info(&name, &vendor, &version, &protocol);
    g_free(name);
    g_free(vendor);
    g_free(version);
    g_free(protocol);
    return ok;
}

bool Available() {
    {
        std::lock_guard lock(S().mutex);
        if (S().available) {
            return *S().available;
        }
    }
    // Probed without the lock, or a slow bus would hold up everyone who needs the state, the frame
    // included.
    bool available = ProbeService();
    std::lock_guard lock(S().mutex);
    S().available = available;
    return available;
}

void Deliver(LocalNotification notification, NotificationChannel channel) {
    if (!Available()) {
        Log::Info("Notification (no notification service): " + notification.title + " - " + notification.text);
        return;
    }
    // The body is read as markup and has to be escaped; the title is plain text.
    std::string body = LocalNotifications::BodyMarkup(notification.text);
    NotifyNotification* shown = notify_notification_new(notification.title.c_str(), body.c_str(), nullptr);
    // High importance (4) is a heads-up on a phone, not an alarm: critical notifications never expire on
    // most desktops, so only the top level (5) asks for that.
    notify_notification_set_urgency(shown, channel.importance >= 5 ? NOTIFY_URGENCY_CRITICAL : NOTIFY_URGENCY_NORMAL);
    GError* error = nullptr;
    if (notify_notification_show(shown, &error)) {
        Log::Info("Notification shown by the desktop: " + notification.title);
    } else {
        Log::Warning(std::string("Notification not shown: ") + (error ? error->message : "unknown error"));
        if (error) {
            g_error_free(error);
        }
    }
    g_object_unref(G_OBJECT(shown));
}

} // namespace

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    std::lock_guard lock(S().mutex);
    S().channels[channel.id] = channel;
}

// The pointer outlives the lock: std::map keeps its elements in place as others are added, so it
// holds until ResetForTest() clears the map.
const NotificationChannel* LocalNotifications::FindChannel(const std::string& id) {
    std::lock_guard lock(S().mutex);
    auto it = S().channels.find(id);
    return it == S().channels.end() ? nullptr : &it->second;
}

// True means the notification was accepted, not that it was shown: delivery happens later on a
// job, and its failures only reach the log.
bool LocalNotifications::Show(const LocalNotification& notification, const std::string& channelId) {
    const NotificationChannel* channel = FindChannel(channelId);
    if (!channel) {
        Log::Error("Notification channel '" + channelId + "' is not registered");
        return false;
    }
    LocalNotification clean = notification;
    clean.title = CleanText(notification.title, MAX_TITLE_CHARS, false);
    clean.text = CleanText(notification.text, MAX_BODY_CHARS, true);
    S().jobs.Run([clean = std::move(clean), channel = *channel] { Deliver(clean, channel); });
    return true;
}

// The limit counts code points that are kept, so dropped control characters use up none of it:
// "a", tab, "b" with a limit of 2 gives "ab". A tab always goes; a line break stays only when
// asked for.
std::string LocalNotifications::CleanText(const std::string& text, std::size_t maxChars, bool keepLineBreaks) {
    std::u32string kept;
    for (char32_t c : Utf8::Decode(text)) {
        if (kept.size() == maxChars) {
            break;
        }
        bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
        if (!control || (keepLineBreaks && c == U'\n')) {
            kept.push_back(c);
        }
    }
    return Utf8::Encode(kept);
}

// Never waits for the bus: until the probe has finished the answer is false, and a later call may
// say true.
bool LocalNotifications::IsServiceAvailable() {
    std::lock_guard lock(S().mutex);
    if (S().available) {
        return *S().available;
    }
    // A D-Bus round trip can take the bus's whole time-out: it runs once, off the frame.
    if (!S().probing) {
        S().probing = true;
        // The job needs this same mutex, but on its own thread, so it merely waits until this call
        // has returned.
        S().jobs.Run([] { Available(); });
    }
    return false;
}

Task<bool> LocalNotifications::IsServiceAvailableAsync() {
    IsServiceAvailable(); // starts the probe on the worker when nobody has yet
    // The lock is taken for each check and not held while suspended, so the probe can store its
    // answer. Once this ends the value is set and can be read.
    co_await Tasks::Until([] {
        std::lock_guard lock(S().mutex);
        return S().available.has_value();
    });
    std::lock_guard lock(S().mutex);
    co_return *S().available;
}

// "A & B" becomes "A &amp; B", so the desktop shows the characters as written.
std::string LocalNotifications::BodyMarkup(const std::string& text) {
    gchar* escaped = g_markup_escape_text(text.c_str(), static_cast<gssize>(text.size()));
    std::string result = escaped ? escaped : "";
    g_free(escaped);
    return result;
}

void LocalNotifications::WaitForPending() {
    S().jobs.WaitAll();
}

void LocalNotifications::ResetForTest() {
    // Comes before the lock: a running job needs the mutex to finish, and a late probe would
    // otherwise store its answer after the reset.
    WaitForPending();
    std::lock_guard lock(S().mutex);
    S().channels.clear();
    S().available.reset();
    S().probing = false;
}

} // namespace Platform
