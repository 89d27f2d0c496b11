/*
 * Tells a waiting caller whether the probe address answers, as a bool from one GET. With no
 * address set it notes that and returns false without sending.
 */
#include "server/InternetUtils/InternetConnectionChecker.h"

#include "platform/net/WebClient.h"
#include "server/UrlGetterFactory.h"

#include <chrono>

namespace Corvelle::Utils::InternetUtils::Checker {

Platform::HttpRequest InternetConnectionChecker::CreateWebRequest() {
    auto request = Platform::HttpRequest::Get(Corvelle::Server::UrlGetterFactory::GetInstance().ConnectionProbeUrl());
    // The constant is a double in seconds and the time-out an integer count of milliseconds: 2 *
    // 1000 gives 2000.
    request.timeout = std::chrono::milliseconds(static_cast<long>(InternetConstants::InternetConnectionTimeOut * 1000));
    return request;
}

bool InternetConnectionChecker::HasConnection(const Platform::HttpResponse& request) {
    return !request.IsError();
}

Platform::Task<bool> InternetConnectionChecker::CheckConnection() {
    auto request = CreateWebRequest();
    if (request.url.empty()) {
        Corvelle::Server::UrlGetterExtension::NoteNotConfigured("Connection check", "_connectionProbeUrl",
                                                                "it reports no connection");
        co_return false;
    }
    // An exception from the send becomes false here, so a caller sees a failed request and an HTTP
    // error the same way.
    try {
        auto finished = co_await Platform::WebClient::Send(std::move(request));
        co_return HasConnection(finished);
    } catch (const std::exception&) {
        co_return false;
    }
}

} // namespace Corvelle::Utils::InternetUtils::Checker
