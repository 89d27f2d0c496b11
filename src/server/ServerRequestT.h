#pragma once
// ServerRequestT<T>: POST of a model as indented JSON; a 200 answer is parsed back into a T (Response::Data).

#include "server/IServerRequest.h"
#include "server/ModelJson.h"
#include "server/UrlGetterFactory.h"
#include "server/WebRequest.h"

namespace Corvelle::Server {

template <typename T> class ServerRequestT : public IServerRequestT<T> {
public:
    Platform::Task<Response> SendPostRequestAsync(const T& data, const std::string& url) override {
        return Send(_dataConverter.Convert(data), url);
    }

    // A 200 answer's body as a T in Data; any other answer keeps Data empty. A body that does not parse
    // throws ModelJsonError naming the call at `url` (the task fails).
    static void TrySetResponseData(Response& response, const std::string& url = {}) {
        if (!response.IsSuccess()) {
            return;
        }
        try {
            response.Data = ModelConverter<T>().Convert(response.Message);
        } catch (const ModelJsonError& error) {
            throw ModelJsonError(UrlGetterExtension::CallName(url) + " failed: " + error.what());
        }
    }

private:
    // Static, with its inputs copied: the task outlives the request object.
    static Platform::Task<Response> Send(std::string json, std::string url) {
        Response response = co_await WebRequest::SendPostRequestAsync(std::move(json), url);
        TrySetResponseData(response, url);
        co_return response;
    }

    ModelConverter<T> _dataConverter;
};

} // namespace Corvelle::Server
