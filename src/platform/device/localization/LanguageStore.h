#pragma once
// Where the localization package keeps the chosen language across runs. The package needs only a string
// under one key, so any key/value store fits behind ILanguageStore (Localization::SetStore); by default it
// is the platform preference store.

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

class PreferenceLanguageStore final : public ILanguageStore {
public:
    std::optional<std::string> GetString(std::string_view key) override;
    void SetString(std::string_view key, std::string_view value) override;
};

} // namespace Platform
