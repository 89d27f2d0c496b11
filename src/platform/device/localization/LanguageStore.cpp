#include "platform/device/localization/LanguageStore.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace Platform {

std::filesystem::path FileLanguageStore::Path() {
    if (_path.empty()) {
        _path = Paths::PersistentDataPath() / FILE_NAME;
    }
    return _path;
}

void FileLanguageStore::Load() {
    if (_loaded) {
        return;
    }
    _loaded = true;
    std::ifstream in(Path(), std::ios::binary);
    if (!in) {
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object()) {
        // A damaged file must not keep the app from starting; the next choice rewrites it.
        Log::Warning("Language store " + Path().string() + " is not a JSON object; ignoring it");
        return;
    }
    _json = json.dump();
}

std::optional<std::string> FileLanguageStore::GetString(std::string_view key) {
    Load();
    auto json = nlohmann::json::parse(_json);
    auto found = json.find(std::string(key));
    if (found == json.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

void FileLanguageStore::SetString(std::string_view key, std::string_view value) {
    Load();
    auto json = nlohmann::json::parse(_json);
    json[std::string(key)] = std::string(value);
    _json = json.dump();

    std::filesystem::path path = Path();
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << json.dump(2) << '\n';
        if (!out.flush()) {
            Log::Error("Cannot write " + temporary.string());
            return;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        Log::Error("Cannot replace " + path.string() + ": " + error.message());
    }
}

} // namespace Platform
