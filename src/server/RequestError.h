#pragma once
// The error of a failed server call: no connection, a time-out, an answer of 400 or above, a body that
// could not be received, a redirect that was not followed. Its text names the call and says what went
// wrong ("UserUpdate failed: HTTP error 500 InternalServerError"); it never holds a header, a body or a
// token, so it can go to the log as it is.

#include <stdexcept>
#include <string>

namespace Corvelle::Server {

class RequestError : public std::runtime_error {
public:
    RequestError(const std::string& callName, long statusCode, const std::string& errorText)
        : std::runtime_error(callName + " failed: " + errorText), _statusCode(statusCode), _errorText(errorText) {}
    long StatusCode() const { return _statusCode; }
    const std::string& ErrorText() const { return _errorText; }

private:
    long _statusCode;
    std::string _errorText;
};

} // namespace Corvelle::Server
