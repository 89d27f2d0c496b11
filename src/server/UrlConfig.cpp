/*
 * Reads the server addresses from a JSON asset and answers which address belongs to which
 * endpoint. Load fetches the asset and hands its text to Parse, which checks each address as it
 * stores it; Override can then replace single members. Lookups join the base address with the
 * endpoint's path, and CallName goes the other way, from a full address to the endpoint's name.
 * IsConfigured should be asked before GetUrl, which throws when an endpoint has no path.
 */
#include "server/UrlConfig.h"

#include "shell/Settings/AddressCheck.h"

#include "platform/core/EnumName.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>

namespace Corvelle::Server {

namespace {

// A missing member and a null one both read as empty, meaning not set. A value of another type,
// such as a number, throws, so that a mistake in the file is not taken for an unset address.
std::string StringMember(const nlohmann::json& json, const char* name) {
    auto found = json.find(name);
    if (found == json.end() || found->is_null()) {
        return {};
    }
    if (!found->is_string()) {
        throw std::invalid_argument(std::string("\"") + name + "\" is not a string");
    }
    return found->get<std::string>();
}

// A member that is an address: refused, with its name, unless it is a plain one.
std::string AddressMember(const nlohmann::json& json, const char* name, Coloring1::Common::AddressKind kind) {
    auto value = StringMember(json, name);
    // A problem found by the check is added to the member's name, so the log line written by Load
    // tells which entry to correct.
    if (auto problem = Coloring1::Common::AddressCheck::Problem(value, kind)) {
        throw std::invalid_argument(std::string("\"") + name + "\" is not a usable address: " + *problem);
    }
    return value;
}

// Every endpoint of UrlType except None. Parse and Override recognise only the types listed here,
// so a new endpoint must be added to this table as well as to the enum.
constexpr UrlType ALL_TYPES[] = {
    UrlType::UserAdd,     UrlType::UserUpdate,   UrlType::Token,    UrlType::UserSession, UrlType::UserProgress,
    UrlType::UserBalance, UrlType::Notification, UrlType::Blogs,    UrlType::Comment,     UrlType::BlogLike,
    UrlType::CommentLike, UrlType::LearningPath, UrlType::SceneLog, UrlType::Email,
};

} // namespace

std::shared_ptr<UrlConfig> UrlConfig::Parse(const std::string& text) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Parser errors are turned into the exception type the other checks throw, so a caller of
        // Parse has one type to handle.
        throw std::invalid_argument(e.what());
    }
    // Without this test an array or a bare number would pass as a configuration with nothing set,
    // because find on a non-object finds nothing.
    if (!json.is_object()) {
        throw std::invalid_argument("the URL configuration is not an object");
    }
    auto config = std::make_shared<UrlConfig>();
    config->_stagingServerBaseUrl = AddressMember(json, "_stagingServerBaseUrl", Coloring1::Common::AddressKind::Web);
    config->_serverBaseUrl = AddressMember(json, "_serverBaseUrl", Coloring1::Common::AddressKind::Web);
    config->_ipEchoUrl = AddressMember(json, "_ipEchoUrl", Coloring1::Common::AddressKind::Web);
    config->_connectionProbeUrl = AddressMember(json, "_connectionProbeUrl", Coloring1::Common::AddressKind::Web);
    config->_componentProbeUrl = AddressMember(json, "_componentProbeUrl", Coloring1::Common::AddressKind::Web);
    auto urls = json.find("_urls");
    if (urls != json.end() && urls->is_object()) {
        // The loop goes over the known types, not over the file's keys, so an unknown name under
        // "_urls" is ignored. An endpoint that is not in the file gets no map entry, which GetUrl
        // and IsConfigured tell apart from an entry with an empty path.
        for (UrlType type : ALL_TYPES) {
            auto name = Platform::EnumName(type);
            if (urls->contains(name)) {
                config->_urls[type] = AddressMember(*urls, name.c_str(), Coloring1::Common::AddressKind::ServerPath);
            }
        }
    }
    return config;
}

std::shared_ptr<UrlConfig> UrlConfig::Load() {
    auto asset = Platform::Resources::LoadData(RESOURCE_NAME);
    if (!asset) {
        return std::make_shared<UrlConfig>();
    }
    try {
        return Parse(asset->Text());
    } catch (const std::exception& e) {
        // One bad member discards the whole asset: the addresses read before it are lost too, and
        // the application goes on with nothing configured.
        Platform::Log::Error(std::string("URL Config is not valid: ") + e.what());
        return std::make_shared<UrlConfig>();
    }
}

bool UrlConfig::Override(std::string_view member, std::string value) {
    constexpr std::string_view URLS = "_urls.";
    // "_urls.UserAdd" is split after the point, and "UserAdd" is compared with the enum names. An
    // unknown endpoint name returns false at once without trying the plain members.
    if (member.substr(0, URLS.size()) == URLS) {
        for (UrlType type : ALL_TYPES) {
            if (member.substr(URLS.size()) == Platform::EnumName(type)) {
                _urls[type] = std::move(value);
                return true;
            }
        }
        return false;
    }
    // Pairs each member name with a pointer to its field, so the assignment below writes into this
    // object and not into the table.
    std::pair<std::string_view, std::string*> members[] = {
        {"_stagingServerBaseUrl", &_stagingServerBaseUrl},
        {"_serverBaseUrl", &_serverBaseUrl},
        {"_ipEchoUrl", &_ipEchoUrl},
        {"_connectionProbeUrl", &_connectionProbeUrl},
        {"_componentProbeUrl", &_componentProbeUrl},
    };
    for (auto& [name, field] : members) {
        if (member == name) {
            *field = std::move(value);
            return true;
        }
    }
    return false;
}

std::string UrlConfig::CallName(const std::string& url) const {
    for (const auto& [type, path] : _urls) {
        if (!url.empty() && _serverBaseUrl + path == url) {
            return Platform::EnumName(type);
        }
    }
    return {};
}

std::string UrlConfig::GetUrl(UrlType url) const {
    auto found = _urls.find(url);
    if (found == _urls.end()) {
        // Only a missing entry throws; an empty path gives back the bare base address.
        throw std::out_of_range("URL Config has no path for " + Platform::EnumName(url));
    }
    return _serverBaseUrl + found->second;
}

bool UrlConfig::IsConfigured(UrlType url) const {
    auto found = _urls.find(url);
    // Both halves are needed: a path without a base address, or a base address without a path,
    // counts as not configured.
    return !_serverBaseUrl.empty() && found != _urls.end() && !found->second.empty();
}

} // namespace Corvelle::Server
