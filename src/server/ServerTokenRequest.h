#pragma once
// ServerTokenRequest<T>: a ServerRequestT<T> that first obtains the access token and sends it as
// "Authorization: Bearer <token>". Without a usable token it sends nothing and yields the 400 response
// "Token response is not valid". An answer of 401 drops the token; the call then fetches a new one and
// is sent once more, never again after that.

#include "platform/core/Log.h"
#include "server/RequestError.h"
#include "server/ServerRequestT.h"
#include "server/Token/ITokenGetter.h"
#include "server/Token/TokenModels.h"
#include "server/UrlGetterFactory.h"

#include <memory>

namespace Corvelle::Server {

template <typename T> class ServerTokenRequest : public IServerRequestT<T> {
public:
    static constexpr const char* NO_TOKEN_MESSAGE = "Token response is not valid";
    static constexpr long UNAUTHORIZED = 401;

    explicit ServerTokenRequest(std::shared_ptr<Token::ITokenGetter> tokenGetter)
        : _tokenGetter(std::move(tokenGetter)) {}

    Platform::Task<Response> SendPostRequestAsync(const T& data, const std::string& url) override {
        return Send(_dataConverter.Convert(data), url, _tokenGetter);
    }

private:
    static Platform::Task<Response> Send(std::string json, std::string url,
                                         std::shared_ptr<Token::ITokenGetter> tokenGetter) {
        for (int attempt = 1;; ++attempt) {
            auto [ok, token] = co_await tokenGetter->GetTokenAsync();
            // A token the header check would refuse (a line break) is no token at all.
            if (!ok || !Token::IsUsableToken(token)) {
                co_return Response(400, NO_TOKEN_MESSAGE, true);
            }
            try {
                Response response = co_await WebRequest::SendPostRequestAsync(json, url, token);
                ServerRequestT<T>::TrySetResponseData(response, url);
                co_return response;
            } catch (const RequestError& error) {
                if (error.StatusCode() != UNAUTHORIZED) {
                    throw;
                }
                tokenGetter->Reject(token);
                if (attempt > 1) {
                    throw;
                }
            }
            Platform::Log::Warning(UrlGetterExtension::CallName(url) +
                                   " failed: the server refused the token (401); trying once more with a new one");
        }
    }

    ModelConverter<T> _dataConverter;
    std::shared_ptr<Token::ITokenGetter> _tokenGetter;
};

} // namespace Corvelle::Server
