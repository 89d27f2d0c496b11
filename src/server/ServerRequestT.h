#pragma once
// ServerRequestT<T>: POST of a model as indented JSON; a 200 answer is parsed back into a T (Response::Data).

#include "server/IServerRequest.h"
#include "server/ModelJson.h"
#include "server/WebRequest.h"

namespace Corvelle::Server {

template <typename T> class ServerRequestT : public IServerRequestT<T> {
public:
    Platform::Task<Response> SendPostRequestAsync(const T& data, const std::string& url) override {
        return Send(_dataConverter.Convert(data), url);
    }

    // A 200 answer's body as a T in Data; any other answer keeps Data empty. A body that does not parse
    // throws (the task fails).
    static void TrySetResponseData(Response& response) {
        if (response.IsSuccess()) {
            response.Data = ModelConverter<T>().Convert(response.Message);
        }
    }

private:
    // Static, with its inputs copied: the task outlives the request object.
    static Platform::Task<Response> Send(std::string json, std::string url) {
        Response response = co_await WebRequest::SendPostRequestAsync(std::move(json), std::move(url));
        TrySetResponseData(response);
        co_return response;
    }

    ModelConverter<T> _dataConverter;
};

} // namespace Corvelle::Server
