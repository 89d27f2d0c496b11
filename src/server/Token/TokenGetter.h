#pragma once
// TokenGetter: the access token from the repository, or fetched from the server in exchange for the
// application id and the device id. An answer without a usable token (missing, empty, too long, not
// printable ASCII) is a failed fetch: (false, "") and nothing saved. The token never goes to the log.

#include "server/ModelJson.h"
#include "server/Token/ITokenGetter.h"
#include "server/Token/ITokenRepository.h"
#include "server/Token/TokenModels.h"

#include <memory>
#include <string>

namespace Corvelle::Server::Token {

class TokenGetter final : public ITokenGetter, public std::enable_shared_from_this<TokenGetter> {
public:
    TokenGetter(std::string url, std::shared_ptr<ITokenRepository> tokenRepository, std::string tokenRequestDataString)
        : _url(std::move(url)), _tokenRepository(std::move(tokenRepository)),
          _tokenRequestDataString(std::move(tokenRequestDataString)) {}

    Platform::Task<std::pair<bool, std::string>> GetTokenAsync() override;
    void Reject(const std::string& token) override { _tokenRepository->Drop(token); }

private:
    static Platform::Task<std::pair<bool, std::string>> Fetch(std::shared_ptr<TokenGetter> self);

    std::string _url;
    std::shared_ptr<ITokenRepository> _tokenRepository;
    ModelConverter<TokenResponseData> _tokenResponseDataConverter;
    std::string _tokenRequestDataString;
};

class TokenGetterFactory {
public:
    static std::shared_ptr<ITokenGetter> GetInstance();
    static std::shared_ptr<ITokenGetter> Create();
    // The body of the token request: the application id and the device id, indented JSON.
    static std::string GetTokenRequestString();
    static void SetInstance(std::shared_ptr<ITokenGetter> getter);

private:
    static inline std::shared_ptr<ITokenGetter> _instance;
};

} // namespace Corvelle::Server::Token
