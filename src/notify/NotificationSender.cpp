/*
 * Reports a push token to the configured server address. Send gathers the platform name, address
 * and UTC offset at once, then passes them to Report, the coroutine that makes the request and
 * logs its failure.
 */
#include "notify/NotificationSender.h"

#include "server/DeviceInfo.h"
#include "server/ServerModels.h"
#include "server/ServerRequestFactory.h"
#include "server/UrlGetterFactory.h"

#include "platform/core/EnumName.h"
#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace Corvelle::Notifications {

namespace {

using Corvelle::Server::PushNotificationTokenModel;

// Taken by value: the coroutine goes on after Send has returned, when references to Send's locals
// would dangle.
Platform::Task<> Report(PushNotificationTokenModel model, std::string url) {
    auto request = Server::ServerRequestFactory::Create<PushNotificationTokenModel>(Server::ServerRequestType::Default);
    try {
        co_await request->SendPostRequestAsync(model, url);
    } catch (const std::exception& error) {
        // The request layer's errors name the call and the status, never the body that carried the token.
        Platform::Log::Warning(std::string("Push token report failed: ") + error.what());
    }
}

} // namespace

Platform::Task<> NotificationSender::Send(PlatformType platformType, const std::string& notificationToken) {
    // Comes before the address check, and Send is no coroutine, so an unsupported platform throws
    // straight to the caller even when no address is configured.
    std::string platform = GetPlatformName(platformType);
    auto url = Server::UrlGetterExtension::GetConfiguredUrl(Server::UrlType::Notification);
    if (url.empty()) {
        return Platform::Tasks::Completed();
    }
    auto offset = FormatUtcOffset(Nordwick::Utils::DeviceInfo::StandardUtcOffset());
    return Report(PushNotificationTokenModel(notificationToken, std::move(platform), std::move(offset)),
                  std::move(url));
}

std::string NotificationSender::GetPlatformName(PlatformType platformType) {
    switch (platformType) {
    case PlatformType::Android:
        return "Android";
    case PlatformType::IOS:
        return "iOS";
    // None ends here, as does any number cast to the enum without a name of its own.
    default:
        throw std::invalid_argument("Platform " + Platform::EnumName(platformType) + " is not supported!");
    }
}

std::string NotificationSender::FormatUtcOffset(std::chrono::seconds offset) {
    long long total = offset.count();
    // The parts are taken from the magnitude, or each would bring its own minus. For -19800
    // seconds: 19800 / 3600 = 5, 330 % 60 = 30, rest 0, giving "-05:30:00".
    long long magnitude = std::llabs(total);
    char text[32];
    std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld", total < 0 ? "-" : "", magnitude / 3600,
                  magnitude / 60 % 60, magnitude % 60);
    return text;
}

} // namespace Corvelle::Notifications
