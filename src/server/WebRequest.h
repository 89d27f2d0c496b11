#pragma once
// WebRequest: the POST of a JSON text to the server, optionally with a bearer token, as a Response.
// An error of the transfer (no connection, time-out, an answer of 400 or above, a broken body) fails the
// task with a RequestError; any other answer becomes a Response with IsError false.

#include "platform/net/Task.h"
#include "platform/net/WebRequest.h"
#include "server/Response.h"

#include <string>

namespace Corvelle::Server {

class WebRequest {
public:
    static Platform::Task<Response> SendPostRequestAsync(std::string data, std::string url);
    static Platform::Task<Response> SendPostRequestAsync(std::string data, std::string url, std::string token);

    static Platform::HttpRequest CreatePostRequest(const std::string& url, const std::string& content);
    static Platform::HttpRequest CreatePostWithTokenRequest(const std::string& url, const std::string& content,
                                                            const std::string& token);
    static void ApplyContent(Platform::HttpRequest& webRequest, const std::string& content);
    static void WithToken(Platform::HttpRequest& webRequest, const std::string& token);
    // The platform client always collects the whole answer (up to its limit); kept as a step of building.
    static void AddDownloadHandlerBuffer(Platform::HttpRequest& webRequest);

    static Platform::Task<Response> SendRequestAsync(Platform::HttpRequest webRequest);
    static bool IsError(const Platform::HttpResponse& finished);
};

} // namespace Corvelle::Server
