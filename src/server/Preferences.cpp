#include "server/Preferences.h"

#include <map>
#include <variant>

namespace Corvelle::Server {

namespace {
std::map<std::string, std::variant<int, std::string>, std::less<>>& Values() {
    static std::map<std::string, std::variant<int, std::string>, std::less<>> values;
    return values;
}
} // namespace

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    auto found = Values().find(key);
    if (found == Values().end() || !std::holds_alternative<std::string>(found->second)) {
        return std::string(defaultValue);
    }
    return std::get<std::string>(found->second);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Values()[std::string(key)] = std::string(value);
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    auto found = Values().find(key);
    if (found == Values().end() || !std::holds_alternative<int>(found->second)) {
        return defaultValue;
    }
    return std::get<int>(found->second);
}

bool Preferences::SetInt(std::string_view key, int value) {
    Values()[std::string(key)] = value;
    return true;
}

void Preferences::DeleteKey(std::string_view key) {
    auto found = Values().find(key);
    if (found != Values().end()) {
        Values().erase(found);
    }
}

void Preferences::ClearForTest() {
    Values().clear();
}

} // namespace Corvelle::Server
