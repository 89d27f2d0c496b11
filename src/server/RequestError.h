#pragma once
// The error of a failed server call: no connection, a time-out, an answer of 400 or above, a body that
// could not be received. Its text never holds a request header (so never a token).

#include <stdexcept>
#include <string>

namespace Corvelle::Server {

class RequestError : public std::runtime_error {
public:
    RequestError(long statusCode, const std::string& errorText)
        : std::runtime_error("Request error: " + errorText), _statusCode(statusCode), _errorText(errorText) {}
    long StatusCode() const { return _statusCode; }
    const std::string& ErrorText() const { return _errorText; }

private:
    long _statusCode;
    std::string _errorText;
};

} // namespace Corvelle::Server
