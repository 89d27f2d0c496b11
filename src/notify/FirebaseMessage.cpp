/*
 * Turns push-service events into a server report or a visible notification. Start only waits for
 * the invoker's readiness; Subscribe then connects the token and message handlers. Tokens pass
 * through SendToServer to NotificationSender, messages through OnMessageReceived to
 * LocalNotifications. The three connections are members, and OnDisable cuts them together.
 */
#include "notify/FirebaseMessage.h"

#include "notify/FirebaseInvoker.h"
#include "notify/NotificationSender.h"

#include "platform/core/Log.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/PushMessaging.h"

#include <chrono>
#include <stdexcept>

namespace Corvelle::Notifications {

namespace {

// An error text with every copy of the token blanked: a handler's error never carries the credential.
std::string WithoutToken(std::string text, const std::string& token) {
    // An empty search text is found at every position, so the loop below would insert the
    // placeholder without end.
    if (token.empty()) {
        return text;
    }
    for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at)) {
        text.replace(at, token.size(), "<token>");
    }
    return text;
}

} // namespace

void FirebaseMessage::Start() {
    if (!_firebaseInvoker) {
        Platform::Log::Error("FirebaseMessage has no FirebaseInvoker: push messages are not received", this);
        return;
    }
    // The lambda holds a bare `this`, so the connection is kept in a member that ends with the
    // component at the latest.
    _prepared = _firebaseInvoker->OnFirebasePrepared.Connect([this] { Subscribe(); });
}

void FirebaseMessage::OnDisable() {
    UnSubscribe();
}

void FirebaseMessage::Subscribe() {
    auto& service = Platform::PushMessaging::Current();
    // An event that reaches the frame after Destroy was asked for finds the component still there until the
    // frame ends: it is dropped like one that comes later.
    _tokens = service.TokenReceived.Connect([this](const std::string& token) {
        if (!IsDestroyed()) {
            OnTokenReceived(token);
        }
    });
    _messages = service.MessageReceived.Connect([this](const Platform::PushMessage& message) {
        if (!IsDestroyed()) {
            OnMessageReceived(message);
        }
    });
}

void FirebaseMessage::UnSubscribe() {
    // Readiness is dropped as well: a component disabled before the service is ready would
    // otherwise be subscribed by the late event.
    _prepared.Disconnect();
    _tokens.Disconnect();
    _messages.Disconnect();
}

void FirebaseMessage::OnTokenReceived(const std::string& token) {
    try {
        SendToServer(token);
    } catch (const std::exception& error) {
        // Reached by what is thrown before Send returns its task; a failed POST is logged by the
        // sender itself.
        Platform::Log::Error(TOKEN_ERROR + WithoutToken(error.what(), token));
    }
}

void FirebaseMessage::SendToServer(const std::string& token) {
    (void)NotificationSender().Send(PlatformType::Android, token);
}

void FirebaseMessage::OnMessageReceived(const Platform::PushMessage& message) {
    try {
        // Registered ahead of Show, which refers to the channel by its id.
        Platform::LocalNotifications::RegisterChannel(
            {CHANNEL_ID, CHANNEL_NAME, CHANNEL_DESCRIPTION, CHANNEL_IMPORTANCE});
        // Both failures here are thrown so that they end in the one log line below; a message
        // without a notification part shows nothing.
        if (!message.notification) {
            throw std::invalid_argument("the message has no notification title or body");
        }
        Platform::LocalNotification notification{message.notification->title, message.notification->body,
                                                 std::chrono::system_clock::now()};
        if (!Platform::LocalNotifications::Show(notification, CHANNEL_ID)) {
            throw std::runtime_error("the notification could not be shown");
        }
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string(MESSAGE_ERROR) + error.what());
    }
}

} // namespace Corvelle::Notifications
