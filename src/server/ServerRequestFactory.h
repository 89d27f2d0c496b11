/*
 * Chooses between plain and token-authenticated posting and returns either behind the same
 * interface, so the calling code need not handle tokens. The caller owns the new request object,
 * while token requests share the getter held by TokenGetterFactory.
 */
#pragma once

#include "server/ServerRequestT.h"
#include "server/ServerTokenRequest.h"
#include "server/Token/TokenGetter.h"
#include "server/UrlType.h"

#include <memory>

namespace Corvelle::Server {

class ServerRequestFactory {
public:
    // UseToken: authenticated with the process-wide token getter; None and Default: plain.
    template <typename T> static std::unique_ptr<IServerRequestT<T>> Create(ServerRequestType serverRequestType) {
        if (serverRequestType == ServerRequestType::UseToken) {
            return CreateRequestWithToken<T>();
        }
        return CreateRequest<T>();
    }
    template <typename T> static std::unique_ptr<IServerRequestT<T>> CreateRequest() {
        return std::make_unique<ServerRequestT<T>>();
    }
    template <typename T> static std::unique_ptr<IServerRequestT<T>> CreateRequestWithToken() {
        // The request keeps the getter it is given here; a later SetInstance affects requests
        // created after it.
        return std::make_unique<ServerTokenRequest<T>>(Token::TokenGetterFactory::GetInstance());
    }
};

} // namespace Corvelle::Server
