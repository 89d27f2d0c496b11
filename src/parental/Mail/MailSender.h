#pragma once
// MailSender: sends a submitted subscription to the server's Email endpoint with the access token and
// hides the form at once, without waiting for the answer. Only an answer of 200 counts: it sets
// "mailSendStatus" and "Mail Popup Show" and raises OnSubscribed. Any failure is one warning naming the
// call, never the address or the name, and leaves both unset so the parent can submit again.

#include "parental/Mail/MailData.h"

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/net/Task.h"

#include <string>

namespace Platform {
class SceneObject;
}

namespace Coloring1::ParentalZone::Mail {

class MailNameChecker;

class MailSender : public Platform::Component {
public:
    // Scene-set.
    Platform::Ref<MailNameChecker> _mailChecker;
    Platform::Ref<Platform::SceneObject> _popup;
    static constexpr const char* _mailSendStatus = "mailSendStatus";

    Platform::Event<> OnSubscribed;

    // Subscribed before (the server accepted a subscription in this or an earlier run).
    static bool IsSubscribed();

    // `name` is the address and `mailName` the person's name.
    void SendMail(const std::string& name, const std::string& mailName);
    static Platform::Task<bool> SaveAsync(MailData mailData);
    static Platform::Task<bool> TrySaveRemotelyAsync(MailData mailData);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static Platform::Task<void> Send(Platform::Ref<MailSender> self, MailData mailData);
};

} // namespace Coloring1::ParentalZone::Mail
