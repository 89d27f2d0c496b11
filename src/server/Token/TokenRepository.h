#pragma once
// TokenRepository: the token in memory and in the token file, valid for 24 hours after it was fetched on
// the device's UTC clock. A save does not fill the memory copy: the next lookup reads the file. A file whose
// token is not usable (IsUsableToken) counts as no token.

#include "server/Token/ITokenRepository.h"
#include "server/Token/TokenFile.h"

#include <chrono>
#include <memory>
#include <optional>

namespace Corvelle::Server::Token {

class TokenRepository final : public ITokenRepository {
public:
    static constexpr std::chrono::hours LIFETIME{24};

    explicit TokenRepository(std::unique_ptr<ITokenPersistence> persistence) : _persistence(std::move(persistence)) {}

    bool TryGetToken(std::string& token) override;
    void Save(const std::string& token) override;
    void Drop(const std::string& token) override;
    // The current UTC time is at or before `expiredDate`.
    static bool IsValidToken(std::chrono::system_clock::time_point expiredDate);

private:
    std::unique_ptr<ITokenPersistence> _persistence;
    std::optional<TokenData> _cachedTokenData;
};

class TokenRepositoryFactory {
public:
    static std::shared_ptr<ITokenRepository> GetInstance();
    static std::shared_ptr<ITokenRepository> Create();
    static void SetInstance(std::shared_ptr<ITokenRepository> repository);

private:
    static inline std::shared_ptr<ITokenRepository> _instance;
};

} // namespace Corvelle::Server::Token
