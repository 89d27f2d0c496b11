#pragma once
// Response: what a server call answered with. Built only for answers below 400; an error fails the task.

#include <any>
#include <string>

namespace Corvelle::Server {

class Response {
public:
    Response() = default;
    Response(long httpStatusCode, std::string message, bool isError = false)
        : HttpStatusCode(httpStatusCode), Message(std::move(message)), IsError(isError) {}

    long HttpStatusCode = 0;
    std::string Message;
    std::any Data; // the body as the request's model, set only on success
    bool IsError = false;

    const std::string& Value() const { return Message; }
    bool IsSuccess() const { return HttpStatusCode == 200; }
    template <typename T> const T* DataAs() const { return std::any_cast<T>(&Data); }

    // "Http Status Code: OK AND Message: {...}"
    std::string ToString() const;
};

} // namespace Corvelle::Server
