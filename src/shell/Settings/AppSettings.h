#pragma once
// AppSettings: values that differ per deployment (web links, store pages, support address, server
// addresses, keys), read from assets/config/settings.json and an optional --settings file over it.
//
//   { "FAQ": "https://…", "AMPLITUDE_API_KEY": "",
//     "URL Config": { "_serverBaseUrl": "https://host", "_urls": { "UserAdd": "/user/add" } } }
//
// Flat keys are strings. The object "URL Config" has the shape of assets/config/URL Config.json; its
// members are kept under dotted names ("URL Config._urls.UserAdd") and override the shipped asset key by
// key. A file is checked whole before any of it is applied: over MAX_FILE_BYTES, nested deeper than
// MAX_DEPTH, not UTF-8, not a JSON object, or a known key of the wrong type, and it is refused with an
// error that says why, and nothing changed. Unknown keys are warnings. Values are never logged (some are keys).

#include "platform/core/ErrorOr.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Coloring1::Common {

class AppSettings {
public:
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;
    static constexpr int MAX_DEPTH = 8; // the top object is level 1
    static constexpr const char* URL_CONFIG = "URL Config";

    // The shipped file, then `overrideFile` when given (also when the shipped one was refused). The error
    // names every file that could not be used; the settings of the other stand.
    static Platform::ErrorOr<void> LoadDefaults(const std::filesystem::path* overrideFile = nullptr);
    // Applies `file` whole, or nothing of it and the error says why. Unknown keys are warnings in the log.
    static Platform::ErrorOr<void> Load(const std::filesystem::path& file);

    // Empty when unset.
    static const std::string& Get(std::string_view key);
    static bool IsSet(std::string_view key) { return !Get(key).empty(); }
    // The value when a loaded file named the key (even as ""), else nullptr.
    static const std::string* Find(std::string_view key);
    // Every key the application knows, dotted names included.
    static std::vector<std::string> Keys();
    static void Clear();
};

} // namespace Coloring1::Common
