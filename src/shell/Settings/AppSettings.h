#pragma once
// AppSettings: values that differ per deployment (web links, store pages, support address, server
// addresses, keys), read from assets/config/settings.json and an optional --settings file over it.
// A flat JSON object of strings. Unknown keys are warnings; a malformed file is an error and changes
// nothing. Values are never logged (some are keys).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Coloring1::Common {

class AppSettings {
public:
    // The shipped file, then `overrideFile` when given. False when a file could not be used.
    static bool LoadDefaults(const std::filesystem::path* overrideFile = nullptr);
    static bool Load(const std::filesystem::path& file);

    // Empty when unset.
    static const std::string& Get(std::string_view key);
    static bool IsSet(std::string_view key) { return !Get(key).empty(); }
    static std::vector<std::string> Keys();
    static void Clear();
};

} // namespace Coloring1::Common
