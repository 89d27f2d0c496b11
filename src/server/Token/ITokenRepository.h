#pragma once

#include <string>

namespace Corvelle::Server::Token {

class ITokenRepository {
public:
    virtual ~ITokenRepository() = default;
    // A valid token if one is known; otherwise false and the empty string.
    virtual bool TryGetToken(std::string& token) = 0;
    // Stores a freshly fetched token, valid for 24 hours from now.
    virtual void Save(const std::string& token) = 0;
    // Forgets `token` (the server refused it), in memory and in the file. A newer token saved meanwhile stays.
    virtual void Drop(const std::string& token) = 0;
};

} // namespace Corvelle::Server::Token
