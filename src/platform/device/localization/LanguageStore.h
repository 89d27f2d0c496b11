#pragma once
// Where the localization package keeps the chosen language across runs. The package needs only a string
// under one key, so any key/value store fits behind ILanguageStore (Localization::SetStore); until the
// platform preference store is plugged in, FileLanguageStore is the default (a small JSON file in the
// persistent data folder).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class ILanguageStore {
public:
    virtual ~ILanguageStore() = default;
    virtual std::optional<std::string> GetString(std::string_view key) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
};

// One JSON object of strings, read on first use and written whole (temporary file, then rename) on every set.
class FileLanguageStore final : public ILanguageStore {
public:
    static constexpr const char* FILE_NAME = "language.json";

    // Defaults to FILE_NAME in Paths::PersistentDataPath(), resolved on first use.
    FileLanguageStore() = default;
    explicit FileLanguageStore(std::filesystem::path path) : _path(std::move(path)) {}

    std::optional<std::string> GetString(std::string_view key) override;
    void SetString(std::string_view key, std::string_view value) override;

private:
    std::filesystem::path Path();
    void Load();

    std::filesystem::path _path;
    bool _loaded = false;
    std::string _json = "{}";
};

} // namespace Platform
