#include "server/ModelJson.h"

#include <nlohmann/json.hpp>

namespace Corvelle::Server {

std::string ModelJson::Write(const std::function<void(Json&)>& fill) {
    Json json = Json::object();
    fill(json);
    return json.dump(INDENT, ' ', false, Json::error_handler_t::replace);
}

void ModelJson::Read(std::string_view text, const std::function<void(const Json&)>& take) {
    try {
        auto json = Json::parse(text);
        if (!json.is_object()) {
            throw ModelJsonError("the answer is not a JSON object");
        }
        take(json);
    } catch (const Json::parse_error& error) {
        // The library's message quotes the text it stopped at: that could be part of a token.
        throw ModelJsonError("the answer is not valid JSON (at byte " + std::to_string(error.byte) + ")");
    } catch (const Json::exception& error) {
        throw ModelJsonError(error.what()); // type errors name types and members only
    }
}

} // namespace Corvelle::Server
