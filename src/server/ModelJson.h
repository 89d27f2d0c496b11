#pragma once
// JSON text of the server's models. A model converts with to_json(ModelJson::Json&, const T&) and
// from_json(const ModelJson::Json&, T&) next to it (in its .cpp); members keep their declaration order.
// Bodies are written indented; reading ignores members the model does not have.

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Corvelle::Server {

class ModelJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ModelJson {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int INDENT = 2;

    static std::string Write(const std::function<void(Json&)>& fill);
    // Throws ModelJsonError when the text is not JSON or does not fit the model.
    static void Read(std::string_view text, const std::function<void(const Json&)>& take);
};

// The converter of one model type (a request holds one per call).
template <typename T> class ModelConverter {
public:
    std::string Convert(const T& data) const {
        return ModelJson::Write([&](ModelJson::Json& json) { to_json(json, data); });
    }
    T Convert(std::string_view text) const {
        T value{};
        ModelJson::Read(text, [&](const ModelJson::Json& json) { from_json(json, value); });
        return value;
    }
};

} // namespace Corvelle::Server
