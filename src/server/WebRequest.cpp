/*
 * Builds JSON POST requests and sends them through the platform's web client. Both send functions
 * create a request, with or without a bearer token, and pass it to SendRequestAsync, which waits
 * for the answer. There a failed transfer becomes a RequestError that names the endpoint, and any
 * other answer becomes a Response.
 */
#include "server/WebRequest.h"

#include "platform/net/WebClient.h"
#include "server/RequestError.h"
#include "server/UrlGetterFactory.h"

namespace Corvelle::Server {

using Platform::HttpRequest;
using Platform::HttpResponse;
using Platform::Task;

// The parameters are taken by value so that the coroutine owns them while it is suspended. Here
// the data comes first and the address second, the reverse of the Create functions; both are
// strings, so a swap would still compile.
Task<Response> WebRequest::SendPostRequestAsync(std::string data, std::string url) {
    co_return co_await SendRequestAsync(CreatePostRequest(url, data));
}

Task<Response> WebRequest::SendPostRequestAsync(std::string data, std::string url, std::string token) {
    co_return co_await SendRequestAsync(CreatePostWithTokenRequest(url, data, token));
}

HttpRequest WebRequest::CreatePostRequest(const std::string& url, const std::string& content) {
    HttpRequest request;
    request.method = Platform::HttpMethod::Post;
    request.url = url;
    ApplyContent(request, content);
    AddDownloadHandlerBuffer(request);
    return request;
}

HttpRequest WebRequest::CreatePostWithTokenRequest(const std::string& url, const std::string& content,
                                                   const std::string& token) {
    // Starts from the plain POST, so a change to the body or content type there applies to
    // requests with a token too.
    auto request = CreatePostRequest(url, content);
    WithToken(request, token);
    return request;
}

void WebRequest::ApplyContent(HttpRequest& webRequest, const std::string& content) {
    // std::string is already UTF-8 without a byte order mark.
    webRequest.body = content;
    webRequest.WithHeader("Content-Type", "application/json");
}

void WebRequest::WithToken(HttpRequest& webRequest, const std::string& token) {
    webRequest.WithBearer(token);
}

void WebRequest::AddDownloadHandlerBuffer(HttpRequest&) {}

Task<Response> WebRequest::SendRequestAsync(HttpRequest webRequest) {
    // The name must be looked up before the request is moved into Send, since its url may not be
    // relied on afterwards.
    auto callName = UrlGetterExtension::CallName(webRequest.url);
    HttpResponse finished = co_await Platform::WebClient::Send(std::move(webRequest));
    if (IsError(finished)) {
        // The error carries the endpoint's name, the status and the transfer's error text, not the
        // address or the body.
        throw RequestError(callName, finished.status, finished.errorText);
    }
    co_return Response(finished.status, std::move(finished.body), false);
}

bool WebRequest::IsError(const HttpResponse& finished) {
    return finished.IsError();
}

} // namespace Corvelle::Server
