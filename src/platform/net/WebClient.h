#pragma once
// WebClient: HTTP(S) transfers on the libcurl multi interface, advanced once per frame in the task phase.
// A frame never waits on the network: names resolve on curl's resolver threads (or on a worker thread when
// the library lacks them), connections and TLS handshakes advance without blocking.
//
//   HttpResponse answer = co_await WebClient::Send(HttpRequest::Post(url, json, "application/json"));
//
// Send never throws for a failed transfer: the response says what happened (WebError, errorText). Answers
// of 400 or above keep their status and body and carry WebError::Http.
//
// Limits of every transfer (WebLimits; a request's own time-out replaces the whole-transfer time-out):
// connect 10 s, whole transfer 30 s, a stall (no byte sent or received) of 15 s ends it as Timeout, answers
// above 1 MiB fail as TooLarge, certificates and host names always verified, at most 5 redirects and only to
// http/https, no signals. Authorization headers are not carried over a redirect to another host.
// A POST follows a redirect only when it keeps the method and body (307, 308) and stays on the same scheme,
// host and port; any other redirect of a POST ends it as WebError::Redirect with the 3xx status, so a POST
// is never turned into a GET or sent somewhere else.
//
// Engine::Reset cancels every transfer at once, without waiting for the network.

#include "platform/net/Task.h"
#include "platform/net/WebRequest.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace Platform {

struct WebLimits {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds transferTimeout{30'000};
    // Measured on the frame loop from the last byte that moved either way (or the start).
    std::chrono::milliseconds stallTimeout{15'000};
    std::size_t maxBodyBytes = 1024 * 1024;
    long maxRedirects = 5;
};

namespace Detail {
struct Transfer;
}

// Awaitable of one running transfer.
class WebTransfer {
public:
    explicit WebTransfer(std::shared_ptr<Detail::Transfer> transfer) : _transfer(std::move(transfer)) {}
    bool IsDone() const;
    bool await_ready() const noexcept { return IsDone(); }
    template <typename P> void await_suspend(std::coroutine_handle<P> awaiting) {
        static_assert(!std::is_same_v<P, Routine::promise_type>, "a routine awaits WebClient::Send (a task)");
        Suspend(awaiting);
    }
    HttpResponse await_resume();

private:
    void Suspend(std::coroutine_handle<> awaiting);
    std::shared_ptr<Detail::Transfer> _transfer;
};

class WebClient {
public:
    // Starts at once; the task ends with the transfer.
    static Task<HttpResponse> Send(HttpRequest request);
    // The same without a task of its own, for a coroutine that awaits the transfer directly.
    static WebTransfer Start(HttpRequest request);

    static const WebLimits& Limits();
    // For every transfer started afterwards; Engine::Reset restores the defaults.
    static void SetLimits(const WebLimits& limits);

    static std::size_t ActiveCount();
    // Advances every transfer; the task scheduler calls it at the start of each pass.
    static void Poll();
    // Ends every transfer as Cancelled without waiting for the network, and closes idle connections.
    static void CancelAll();

    // True when the library resolves names off the calling thread by itself.
    static bool HasAsyncResolver();
    // Resolve on a worker thread even when the library could do it (tests of the fallback).
    static void SetWorkerResolveForTest(bool on);
};

} // namespace Platform
