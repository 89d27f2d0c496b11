#include "server/ChildDataSender.h"

#include "persistence/CustomPlayerPrefs.h"
#include "platform/core/Log.h"
#include "platform/device/localization/Localization.h"
#include "platform/net/HttpStatus.h"
#include "server/DeviceInfo.h"
#include "server/Preferences.h"
#include "server/ServerRequestFactory.h"
#include "server/UrlGetterFactory.h"

namespace Corvelle::Server {

void ChildDataSender::Start() {
    if (Preferences::GetInt(SEND_STATUS_KEY, 0) == 1) {
        return;
    }
    // Both are asked, so that each empty address says so in the log.
    bool update = !UrlGetterExtension::GetConfiguredUrl(UrlType::UserUpdate).empty();
    bool token = !UrlGetterExtension::GetConfiguredUrl(UrlType::Token).empty();
    if (!update || !token) {
        return;
    }
    SaveAsync(ChildModel{Nordwick::Utils::DeviceInfo::AppId(), Platform::Localization::CurrentLanguage(), {}});
}

Platform::Task<void> ChildDataSender::SaveAsync(ChildModel childModel) {
    try {
        if (co_await TrySaveRemotelyAsync(std::move(childModel))) {
            Corvelle::Utils::State::CustomPlayerPrefs::SetBool(SEND_STATUS_KEY, true);
        }
    } catch (const std::exception& error) {
        // The error names the call and what went wrong, never a token or a body. The next start tries again.
        Platform::Log::Warning(std::string("Child data not sent: ") + error.what());
    }
}

Platform::Task<bool> ChildDataSender::TrySaveRemotelyAsync(ChildModel childModel) {
    auto request = ServerRequestFactory::Create<ChildModel>(ServerRequestType::UseToken);
    auto response = co_await request->SendPostRequestAsync(childModel, UrlGetterExtension::GetUrl(UrlType::UserUpdate));
    // IsError: no token, and the token call has said why.
    if (response.HttpStatusCode != 200 && !response.IsError) {
        Platform::Log::Warning("Child data not sent: UserUpdate answered " +
                               Platform::HttpStatusText(response.HttpStatusCode) + ", not OK");
    }
    co_return response.HttpStatusCode == 200;
}

} // namespace Corvelle::Server
