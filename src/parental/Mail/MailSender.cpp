/*
 * Turns the form's submit event into one POST and records its success. SendMail marks the form
 * busy, calls Send without awaiting it and hides the pop-up; Send waits for SaveAsync, which wraps
 * TrySaveRemotelyAsync, then frees the form and raises OnSubscribed if accepted. The two save
 * steps are static and take the data by value, so they do not depend on the sender still existing.
 */
#include "parental/Mail/MailSender.h"

#include "parental/Mail/MailNameChecker.h"
#include "parental/MoreAppsRecords.h"

#include "server/DeviceInfo.h"
#include "server/Preferences.h"
#include "server/ServerRequestFactory.h"
#include "server/UrlGetterFactory.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/net/HttpStatus.h"

namespace Coloring1::ParentalZone::Mail {

using namespace Platform;
using Corvelle::Server::ServerRequestFactory;
using Corvelle::Server::ServerRequestType;
using Corvelle::Server::UrlGetterExtension;
using Corvelle::Server::UrlType;
using Menu::MainMenu::MoreApps::MoreAppsPrefs;

bool MailSender::IsSubscribed() {
    return MoreAppsPrefs::MailShowed();
}

void MailSender::OnEnable() {
    if (auto* checker = _mailChecker.Get()) {
        checker->OnMailSubmit.AddListener(this, &MailSender::SendMail);
    }
}

void MailSender::OnDisable() {
    if (auto* checker = _mailChecker.Get()) {
        checker->OnMailSubmit.RemoveListener(this, &MailSender::SendMail);
    }
}

void MailSender::SendMail(const std::string& name, const std::string& mailName) {
    // The struct's order is mailName, name, platform, so the two parameters go in swapped: the
    // address, which arrives as name, lands in the second member.
    MailData data{mailName, name, Nordwick::Utils::DeviceInfo::PlatformName()};
    if (auto* checker = _mailChecker.Get()) {
        checker->SetSending(true);
    }
    Send(Ref<MailSender>(this), std::move(data));
    if (auto* popup = _popup.Get()) {
        popup->SetActive(false);
    }
}

Task<void> MailSender::Send(Ref<MailSender> self, MailData mailData) {
    bool accepted = co_await SaveAsync(std::move(mailData));
    // The sender may be gone after the wait. SaveAsync has stored the success by then, so only the
    // event is lost.
    auto* sender = self.Get();
    if (!sender) {
        co_return;
    }
    if (auto* checker = sender->_mailChecker.Get()) {
        checker->SetSending(false);
    }
    if (accepted) {
        sender->OnSubscribed.Invoke();
    }
}

Task<bool> MailSender::SaveAsync(MailData mailData) {
    bool accepted = false;
    // Exceptions derived from std::exception turn into a plain false here. Passed on to Send, they
    // would skip SetSending(false) and leave the form busy.
    try {
        accepted = co_await TrySaveRemotelyAsync(std::move(mailData));
    } catch (const std::exception& error) {
        // The error names the call and what went wrong, never the address, a body or a token.
        Log::Warning(std::string("Mail subscription not sent: ") + error.what());
    }
    if (!accepted) {
        co_return false;
    }
    // Marked done only once the server has it, so a failed send can be submitted again.
    Corvelle::Server::Preferences::SetInt(_mailSendStatus, 1);
    PlayerPrefs::Save();
    // This is the record IsSubscribed reads; the status value set above is not consulted there.
    MoreAppsPrefs::SetMailShowed(true);
    Log::Info("Mail subscription accepted by the server");
    co_return true;
}

Task<bool> MailSender::TrySaveRemotelyAsync(MailData mailData) {
    auto request = ServerRequestFactory::Create<MailData>(ServerRequestType::UseToken);
    auto response = co_await request->SendPostRequestAsync(mailData, UrlGetterExtension::GetUrl(UrlType::Email));
    // IsError: no token, and the token call has said why.
    if (response.HttpStatusCode != 200 && !response.IsError) {
        Log::Warning("Mail subscription not sent: Email answered " + HttpStatusText(response.HttpStatusCode) +
                     ", not OK");
    }
    // Only exactly 200 counts: an answer of 204, for example, returns false and the form can be
    // submitted again.
    co_return response.HttpStatusCode == 200;
}

} // namespace Coloring1::ParentalZone::Mail
