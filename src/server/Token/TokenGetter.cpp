/*
 * Hands out the access token, from the repository when it knows a valid one, otherwise by posting
 * the app and device ids to the token endpoint and saving the answer. An answer without a usable
 * token gives (false, ""), while a failed request or invalid JSON fails the task. The factory
 * holds one getter for the callers to share.
 */
#include "server/Token/TokenGetter.h"

#include "platform/core/Log.h"
#include "platform/net/HttpStatus.h"
#include "server/DeviceInfo.h"
#include "server/Token/TokenRepository.h"
#include "server/UrlGetterFactory.h"
#include "server/WebRequest.h"

namespace Corvelle::Server::Token {

using Platform::Task;

Task<std::pair<bool, std::string>> TokenGetter::GetTokenAsync() {
    std::string token;
    if (_tokenRepository->TryGetToken(token)) {
        return Platform::Tasks::FromResult(std::make_pair(true, std::move(token)));
    }
    // shared_from_this needs the getter to be owned by a shared_ptr, as Create arranges. Fetch is
    // static and holds that pointer, so the getter stays alive while the request is pending.
    return Fetch(shared_from_this());
}

Task<std::pair<bool, std::string>> TokenGetter::Fetch(std::shared_ptr<TokenGetter> self) {
    Response response = co_await WebRequest::SendPostRequestAsync(self->_tokenRequestDataString, self->_url);
    // Answers of 400 and above fail the task before this point; this handles the remaining ones,
    // such as 204.
    if (response.HttpStatusCode != 200) {
        Platform::Log::Warning("Token failed: the answer was " + Platform::HttpStatusText(response.HttpStatusCode) +
                               ", not OK, so there is no token");
        co_return std::make_pair(false, std::string());
    }
    TokenResponseData data;
    try {
        data = self->_tokenResponseDataConverter.Convert(response.Message);
    } catch (const ModelJsonError& e) {
        throw ModelJsonError(std::string("Token failed: ") + e.what());
    }
    // Checked before Save, so an unusable token never reaches the repository from here.
    if (!IsUsableToken(data.token)) {
        Platform::Log::Warning("Token failed: the answer holds no usable token (missing, empty, longer than " +
                               std::to_string(MAX_TOKEN_BYTES) + " bytes or not printable ASCII)");
        co_return std::make_pair(false, std::string());
    }
    // Save must come before the return, which moves the token out of data.
    self->_tokenRepository->Save(data.token);
    co_return std::make_pair(true, std::move(data.token));
}

std::shared_ptr<ITokenGetter> TokenGetterFactory::GetInstance() {
    // Created on first use, and again after SetInstance was given null.
    if (!_instance) {
        _instance = Create();
    }
    return _instance;
}

std::shared_ptr<ITokenGetter> TokenGetterFactory::Create() {
    // The address and request body are worked out once here, and the getter reuses them for each
    // fetch.
    return std::make_shared<TokenGetter>(UrlGetterExtension::GetUrl(UrlType::Token),
                                         TokenRepositoryFactory::GetInstance(), GetTokenRequestString());
}

std::string TokenGetterFactory::GetTokenRequestString() {
    TokenRequestData data{Nordwick::Utils::DeviceInfo::AppId(), Nordwick::Utils::DeviceInfo::DeviceId()};
    return ModelConverter<TokenRequestData>().Convert(data);
}

void TokenGetterFactory::SetInstance(std::shared_ptr<ITokenGetter> getter) {
    _instance = std::move(getter);
}

} // namespace Corvelle::Server::Token
