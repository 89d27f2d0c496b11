/*
 * Posts a freshly created device model to the UserAdd address when the component starts, and
 * ignores the answer.
 */
#include "server/DeviceInfoSender.h"

#include "server/ServerModels.h"
#include "server/ServerRequestFactory.h"
#include "server/UrlGetterFactory.h"

namespace Corvelle::Server {

void DeviceInfoSender::Start() {
    SendAsync(); // fire and forget
}

Platform::Task<void> DeviceInfoSender::SendAsync() {
    auto url = UrlGetterExtension::GetConfiguredUrl(UrlType::UserAdd);
    // Leaving here means that neither the model nor the request is created.
    if (url.empty()) {
        co_return;
    }
    auto request = ServerRequestFactory::Create<DeviceModel>(ServerRequestType::Default);
    auto model = co_await DeviceModel::Create();
    co_await request->SendPostRequestAsync(model, url);
}

} // namespace Corvelle::Server
