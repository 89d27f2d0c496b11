#pragma once
// What a web request asks for and what it ended with. WebClient (WebClient.h) carries them out.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

enum class HttpMethod { Get, Post };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::string body; // sent as is (POST)
    std::vector<std::pair<std::string, std::string>> headers;
    // Replaces the client's whole-transfer time-out for this request.
    std::optional<std::chrono::milliseconds> timeout;

    static HttpRequest Get(std::string url) { return {HttpMethod::Get, std::move(url), {}, {}, {}}; }
    static HttpRequest Post(std::string url, std::string body, std::string contentType) {
        return {HttpMethod::Post, std::move(url), std::move(body), {{"Content-Type", std::move(contentType)}}, {}};
    }
    HttpRequest& WithHeader(std::string name, std::string value) {
        headers.emplace_back(std::move(name), std::move(value));
        return *this;
    }
    HttpRequest& WithBearer(const std::string& token) { return WithHeader("Authorization", "Bearer " + token); }
    HttpRequest& WithTimeout(std::chrono::milliseconds t) {
        timeout = t;
        return *this;
    }
};

enum class WebError : std::uint8_t {
    None,
    Connection, // no connection, refused, reset, name not found, TLS failure
    Timeout,    // connect, whole transfer or stall time-out
    Http,       // an answer with a status of 400 or above (its body is kept)
    TooLarge,   // the answer passed the client's limit
    Redirect,   // too many redirects, or one to a scheme other than http/https
    Data,       // the answer could not be received whole (cut off, bad encoding)
    Invalid,    // the request itself was refused before sending (bad header)
    Cancelled,  // abandoned at exit
};

struct HttpResponse {
    long status = 0; // 0 when no answer came
    std::string body;
    WebError error = WebError::None;
    std::string errorText; // empty without an error

    bool IsError() const { return error != WebError::None; }
    bool IsHttpError() const { return error == WebError::Http; }
    // Anything but an answer: no network, time-out, a cut-off body.
    bool IsNetworkError() const { return IsError() && !IsHttpError(); }
};

} // namespace Platform
