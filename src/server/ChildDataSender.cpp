#include "server/ChildDataSender.h"

#include "persistence/CustomPlayerPrefs.h"
#include "platform/device/localization/Localization.h"
#include "server/DeviceInfo.h"
#include "server/Preferences.h"
#include "server/ServerRequestFactory.h"
#include "server/UrlGetterFactory.h"

namespace Corvelle::Server {

void ChildDataSender::Start() {
    if (Preferences::GetInt(SEND_STATUS_KEY, 0) == 1) {
        return;
    }
    if (UrlGetterExtension::GetConfiguredUrl(UrlType::UserUpdate).empty() ||
        UrlGetterExtension::GetConfiguredUrl(UrlType::Token).empty()) {
        return;
    }
    SaveAsync(ChildModel{Nordwick::Utils::DeviceInfo::AppId(), Platform::Localization::CurrentLanguage(), {}});
}

Platform::Task<void> ChildDataSender::SaveAsync(ChildModel childModel) {
    try {
        if (co_await TrySaveRemotelyAsync(std::move(childModel))) {
            Corvelle::Utils::State::CustomPlayerPrefs::SetBool(SEND_STATUS_KEY, true);
        }
    } catch (const std::exception&) {
        // Silent: the next start tries again.
    }
}

Platform::Task<bool> ChildDataSender::TrySaveRemotelyAsync(ChildModel childModel) {
    auto request = ServerRequestFactory::Create<ChildModel>(ServerRequestType::UseToken);
    auto response = co_await request->SendPostRequestAsync(childModel, UrlGetterExtension::GetUrl(UrlType::UserUpdate));
    co_return response.HttpStatusCode == 200;
}

} // namespace Corvelle::Server
