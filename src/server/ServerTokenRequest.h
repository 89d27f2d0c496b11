#pragma once
// ServerTokenRequest<T>: a ServerRequestT<T> that first obtains the access token and sends it as
// "Authorization: Bearer <token>". Without a token it sends nothing and yields the 400 response
// "Token response is not valid".

#include "server/ServerRequestT.h"
#include "server/Token/ITokenGetter.h"

#include <memory>

namespace Corvelle::Server {

template <typename T> class ServerTokenRequest : public IServerRequestT<T> {
public:
    static constexpr const char* NO_TOKEN_MESSAGE = "Token response is not valid";

    explicit ServerTokenRequest(std::shared_ptr<Token::ITokenGetter> tokenGetter)
        : _tokenGetter(std::move(tokenGetter)) {}

    Platform::Task<Response> SendPostRequestAsync(const T& data, const std::string& url) override {
        return Send(_dataConverter.Convert(data), url, _tokenGetter);
    }

private:
    static Platform::Task<Response> Send(std::string json, std::string url,
                                         std::shared_ptr<Token::ITokenGetter> tokenGetter) {
        auto [ok, token] = co_await tokenGetter->GetTokenAsync();
        if (!ok) {
            co_return Response(400, NO_TOKEN_MESSAGE, true);
        }
        Response response = co_await WebRequest::SendPostRequestAsync(std::move(json), std::move(url), token);
        ServerRequestT<T>::TrySetResponseData(response);
        co_return response;
    }

    ModelConverter<T> _dataConverter;
    std::shared_ptr<Token::ITokenGetter> _tokenGetter;
};

} // namespace Corvelle::Server
