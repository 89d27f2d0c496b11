/*
 * Keeps the access token between calls, first in memory and then through the persistence object. A
 * lookup tries the memory copy, then loads the stored one and keeps it in memory once it has
 * passed the checks. Saving writes only to storage, with an expiry time, and dropping a token
 * clears it from both places. The factory at the end shares one repository, built on first use.
 */
#include "server/Token/TokenRepository.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace Corvelle::Server::Token {

bool TokenRepository::TryGetToken(std::string& token) {
    token.clear();
    // Only the expiry is checked again here, because a token enters the cache after passing
    // IsUsableToken below.
    if (_cachedTokenData && IsValidToken(_cachedTokenData->ExpiresIn)) {
        token = _cachedTokenData->Token;
        return true;
    }
    auto loaded = _persistence->Load();
    // An absent, empty or expired token is an ordinary miss and is not logged; only a token with
    // unusable content gets the warning below.
    if (!loaded || loaded->Token.empty() || !IsValidToken(loaded->ExpiresIn)) {
        return false;
    }
    if (!IsUsableToken(loaded->Token)) {
        Platform::Log::Warning("The token file holds no usable token; a new one is fetched");
        return false;
    }
    _cachedTokenData = loaded;
    token = loaded->Token;
    return true;
}

void TokenRepository::Save(const std::string& token) {
    // The expiry is fixed at saving time: a token saved at 10:00 UTC is valid up to and including
    // 10:00 UTC the next day.
    _persistence->Save(TokenData{token, Platform::Clock::UtcNow() + LIFETIME});
}

void TokenRepository::Drop(const std::string& token) {
    // Both copies are compared with the rejected token, so a late rejection of an old token does
    // not discard a newer one.
    if (_cachedTokenData && _cachedTokenData->Token == token) {
        _cachedTokenData.reset();
    }
    auto stored = _persistence->Load();
    if (stored && stored->Token == token) {
        _persistence->Remove();
    }
}

bool TokenRepository::IsValidToken(std::chrono::system_clock::time_point expiredDate) {
    return Platform::Clock::UtcNow() <= expiredDate;
}

std::shared_ptr<ITokenRepository> TokenRepositoryFactory::GetInstance() {
    if (!_instance) {
        _instance = Create();
    }
    return _instance;
}

std::shared_ptr<ITokenRepository> TokenRepositoryFactory::Create() {
    return std::make_shared<TokenRepository>(std::make_unique<TokenFile>(TokenFile::DefaultPath()));
}

void TokenRepositoryFactory::SetInstance(std::shared_ptr<ITokenRepository> repository) {
    // Null makes the next GetInstance create a new repository; holders of the previous one keep it
    // alive through their own pointer.
    _instance = std::move(repository);
}

} // namespace Corvelle::Server::Token
