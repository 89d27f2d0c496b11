#pragma once
// Reading model members from JSON (only for the models' .cpp files): a missing or null member keeps its
// default; a member of another type fails the conversion.

#include "server/ModelJson.h"

#include <nlohmann/json.hpp>

namespace Corvelle::Server {

inline void ReadMember(const ModelJson::Json& json, const char* name, std::string& out) {
    auto found = json.find(name);
    if (found == json.end() || found->is_null()) {
        return;
    }
    if (!found->is_string()) {
        throw ModelJsonError(std::string("member \"") + name + "\" is not a string");
    }
    out = found->get<std::string>();
}

} // namespace Corvelle::Server
