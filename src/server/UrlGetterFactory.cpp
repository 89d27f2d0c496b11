/*
 * Builds the process's URL getter and gives callers short static functions over it. Create loads
 * the configuration asset first and then lays the settings over it, so a setting wins over the
 * asset. The helper functions go through GetInstance, which creates the getter on first use. A set
 * of call names, shared by the whole process, keeps the log from repeating that an endpoint is
 * off.
 */
#include "server/UrlGetterFactory.h"

#include "platform/core/EnumName.h"
#include "platform/core/Log.h"
#include "server/UrlConfig.h"
#include "shell/Settings/AppSettings.h"

#include <set>
#include <string_view>

namespace Corvelle::Server {

namespace {
// Names of the calls already reported as not configured; SetInstance empties it so that a new
// configuration is reported afresh.
std::set<std::string, std::less<>> s_notConfiguredLogged;
}

const IUrlGetter& UrlGetterFactory::GetInstance() {
    if (!_instance) {
        _instance = Create();
    }
    // The reference is valid only while this getter stays installed, so callers should not keep it
    // across SetInstance.
    return *_instance;
}

std::shared_ptr<IUrlGetter> UrlGetterFactory::Create() {
    using Coloring1::Common::AppSettings;
    auto config = UrlConfig::Load();
    const std::string prefix = std::string(AppSettings::URL_CONFIG) + ".";
    for (const auto& key : AppSettings::Keys()) {
        const std::string* value = AppSettings::Find(key);
        // rfind with position 0 tests only the start of the key. The order of the conditions
        // matters: Override runs only for a key with the prefix and a value, and gets the rest of
        // the key, such as "_urls.UserAdd". The warning therefore concerns only names that
        // Override does not know.
        if (value && key.rfind(prefix, 0) == 0 &&
            !config->Override(std::string_view(key).substr(prefix.size()), *value)) {
            Platform::Log::Warning("URL Config has no member for the setting '" + key + "'");
        }
    }
    return config;
}

void UrlGetterFactory::SetInstance(std::shared_ptr<IUrlGetter> getter) {
    _instance = std::move(getter);
    s_notConfiguredLogged.clear();
}

std::string UrlGetterExtension::GetUrl(UrlType urlType) {
    return UrlGetterFactory::GetInstance().GetUrl(urlType);
}

std::string UrlGetterExtension::GetConfiguredUrl(UrlType urlType) {
    const auto& getter = UrlGetterFactory::GetInstance();
    // Asked first because GetUrl throws for an endpoint without a path, while here that is a
    // normal state answered with an empty string.
    if (getter.IsConfigured(urlType)) {
        return getter.GetUrl(urlType);
    }
    auto name = Platform::EnumName(urlType);
    NoteNotConfigured("Server call " + name, "_serverBaseUrl or _urls." + name, "it sends nothing");
    return {};
}

void UrlGetterExtension::NoteNotConfigured(const std::string& call, const std::string& members,
                                           const std::string& consequence) {
    // insert reports whether the name was new, so lookup and marking are one step. Only the call
    // name counts: a second note for the same call with other members is not logged.
    if (s_notConfiguredLogged.insert(call).second) {
        Platform::Log::Info(call + " is not configured (URL Config: " + members + " is empty): " + consequence);
    }
}

std::string UrlGetterExtension::CallName(const std::string& url) {
    auto name = UrlGetterFactory::GetInstance().CallName(url);
    return name.empty() ? "Server call" : name;
}

} // namespace Corvelle::Server
