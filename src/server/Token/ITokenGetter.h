#pragma once

#include "platform/net/Task.h"

#include <string>
#include <utility>

namespace Corvelle::Server::Token {

class ITokenGetter {
public:
    virtual ~ITokenGetter() = default;
    // (true, token) with a valid token; (false, "") when the server answered without one. A request
    // error fails the task.
    virtual Platform::Task<std::pair<bool, std::string>> GetTokenAsync() = 0;
    // The server answered 401 to `token`: it is dropped, and the next GetTokenAsync fetches a new one.
    virtual void Reject(const std::string& token) = 0;
};

} // namespace Corvelle::Server::Token
