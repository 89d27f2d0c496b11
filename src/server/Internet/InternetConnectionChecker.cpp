/*
 * Answers connection callbacks from a shared probe. CheckConnection queues the callback and starts
 * the Check routine when none is running; Check waits, sends the probe and passes the same bool to
 * the queued callbacks. The queue is static while the routine handle belongs to the instance, so
 * both ways a run can end, Check and OnDisable, empty it.
 */
#include "server/Internet/InternetConnectionChecker.h"

#include "platform/net/WebClient.h"
#include "server/UrlGetterFactory.h"

#include <chrono>

namespace Coloring1::Common::Internet {

void InternetConnectionChecker::CheckConnection(std::function<void(bool)> onConnectionAction) {
    onCheckConnection.push_back(std::move(onConnectionAction));
    if (!checkConnection.IsRunning()) {
        checkConnection = StartRoutine(Check());
    }
}

Platform::HttpRequest InternetConnectionChecker::CreateWebRequest() {
    auto request = Platform::HttpRequest::Get(Corvelle::Server::UrlGetterFactory::GetInstance().ComponentProbeUrl());
    request.timeout = std::chrono::milliseconds(TIMEOUT_MILLISECONDS);
    return request;
}

bool InternetConnectionChecker::HasConnection(const Platform::HttpResponse& request) {
    // The exact status matters: a 200, such as a login page served in place of the probe's answer,
    // counts as not connected.
    return !request.IsError() && request.status == 204;
}

Platform::Routine InternetConnectionChecker::Check() {
    co_await Platform::WaitForSeconds(DELAY_SECONDS);
    auto request = CreateWebRequest();
    bool connected = false;
    if (request.url.empty()) {
        Corvelle::Server::UrlGetterExtension::NoteNotConfigured("Component connection check", "_componentProbeUrl",
                                                                "it reports no connection");
    } else {
        auto task = Platform::WebClient::Send(std::move(request));
        co_await Platform::WaitFor(task.AsOperation());
        connected = HasConnection(task.Result());
    }
    // The queue is taken over before the calls, so a callback that calls CheckConnection again
    // adds to the emptied queue and not to the vector being looped over.
    auto callbacks = std::move(onCheckConnection);
    onCheckConnection.clear();
    checkConnection.Reset();
    for (auto& callback : callbacks) {
        callback(connected);
    }
}

void InternetConnectionChecker::OnDisable() {
    // The routine stops with the component; its callbacks are dropped, not called.
    checkConnection.Stop();
    onCheckConnection.clear();
}

} // namespace Coloring1::Common::Internet
