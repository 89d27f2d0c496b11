#pragma once

#include "platform/net/Task.h"
#include "server/Response.h"

#include <string>

namespace Corvelle::Server {

template <typename T> class IServerPostRequestT {
public:
    virtual ~IServerPostRequestT() = default;
    // Serializes `data` at once; the request object may go before the task ends.
    virtual Platform::Task<Response> SendPostRequestAsync(const T& data, const std::string& url) = 0;
};

template <typename T> class IServerRequestT : public IServerPostRequestT<T> {};

} // namespace Corvelle::Server
