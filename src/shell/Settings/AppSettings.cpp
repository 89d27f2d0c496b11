#include "shell/Settings/AppSettings.h"

#include "shell/Common/Constants.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>

namespace Coloring1::Common {
namespace {

using Platform::Log;

struct Setting {
    const char* key;
    std::string* constant; // mirrored into Constants, or nullptr
};

// Every key the application knows. Later features add theirs here (and in docs/settings.md).
const std::vector<Setting>& Known() {
    static const std::vector<Setting> known = {
        {"readOnlyBlogs", &Constants::readOnlyBlogs},
        {"FAQ", &Constants::FAQ},
        {"privacyAndPolicy", &Constants::privacyAndPolicy},
        {"termsAndCondition", &Constants::termsAndCondition},
        {"youtubeLink", &Constants::youtubeLink},
        {"facebookLink", &Constants::facebookLink},
        {"instagramLink", &Constants::instagramLink},
        {"contactUsMail", &Constants::contactUsMail},
        {"appLinkAndroid", &Constants::appLinkAndroid},
        {"appLinkiOS", &Constants::appLinkiOS},
        {"appLinkAndroidCorvelle", &Constants::appLinkAndroidCorvelle},
        {"appLinkiOSCorvelle", &Constants::appLinkiOSCorvelle},
    };
    return known;
}

std::map<std::string, std::string, std::less<>>& Values() {
    static std::map<std::string, std::string, std::less<>> values;
    return values;
}

const Setting* Find(std::string_view key) {
    for (const auto& setting : Known()) {
        if (key == setting.key) {
            return &setting;
        }
    }
    return nullptr;
}

} // namespace

bool AppSettings::LoadDefaults(const std::filesystem::path* overrideFile) {
    bool ok = Load(Platform::Paths::AssetsPath() / "config" / "settings.json");
    if (overrideFile) {
        ok = Load(*overrideFile) && ok;
    }
    return ok;
}

bool AppSettings::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Settings file not found: " + file.string());
        return false;
    }
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::Error("Settings file is not a JSON object, keeping the previous settings: " + file.string());
        return false;
    }
    // Check everything first, so a file with a bad value changes nothing.
    for (auto& [key, value] : document.items()) {
        if (Find(key) && !value.is_string()) {
            Log::Error("Setting '" + key + "' must be a string, keeping the previous settings: " + file.string());
            return false;
        }
    }
    for (auto& [key, value] : document.items()) {
        const Setting* setting = Find(key);
        if (!setting) {
            Log::Warning("Unknown setting '" + key + "' in " + file.string());
            continue;
        }
        Values()[key] = value.get<std::string>();
        if (setting->constant) {
            *setting->constant = value.get<std::string>();
        }
    }
    return true;
}

const std::string& AppSettings::Get(std::string_view key) {
    static const std::string empty;
    auto it = Values().find(key);
    return it == Values().end() ? empty : it->second;
}

std::vector<std::string> AppSettings::Keys() {
    std::vector<std::string> keys;
    for (const auto& setting : Known()) {
        keys.emplace_back(setting.key);
    }
    return keys;
}

void AppSettings::Clear() {
    Values().clear();
    for (const auto& setting : Known()) {
        if (setting.constant) {
            setting.constant->clear();
        }
    }
}

} // namespace Coloring1::Common
