#pragma once
// FirebaseMessage: listens to the push-messaging service from its readiness on. A token goes to the server
// (NotificationSender); a message with a notification part shows as a local notification on the
// "foreground_push" channel. Handlers run on the main thread (the service hands its events to the frame
// loop) and catch their own errors. Disabling the component drops every listener, so nothing runs after
// it is gone.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <string>

namespace Platform {
struct PushMessage;
}

namespace Corvelle::Notifications {

class FirebaseInvoker;

class FirebaseMessage : public Platform::Component {
public:
    static constexpr const char* CHANNEL_ID = "foreground_push";
    static constexpr const char* CHANNEL_NAME = "Default Channel";
    static constexpr const char* CHANNEL_DESCRIPTION = "Generic notifications";
    static constexpr int CHANNEL_IMPORTANCE = 4; // high
    static constexpr const char* TOKEN_ERROR = "OnTokenReceived exception: ";
    static constexpr const char* MESSAGE_ERROR = "OnMessageReceived exception: ";

    // Scene-set.
    FirebaseInvoker* _firebaseInvoker = nullptr;

    void Subscribe();
    void UnSubscribe();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const Platform::PushMessage& message);
    void SendToServer(const std::string& token);

    bool IsSubscribed() const { return _tokens.IsConnected(); }

protected:
    void Start() override;
    void OnDisable() override;

private:
    Platform::ScopedConnection _prepared;
    Platform::ScopedConnection _tokens;
    Platform::ScopedConnection _messages;
};

} // namespace Corvelle::Notifications
