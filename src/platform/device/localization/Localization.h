#pragma once
// Localization: the interface language of the whole application.
//
//   - The language list and one string table per language are JSON under assets/lang/: languages.json
//     (display order; entry 0 is the fallback) and <code>.json (a flat object of key -> text).
//   - Get(key) answers in the current language, then in the first language, then with the key itself.
//   - A language is named by its package name ("German", "Chinese (Simplified)") or its code ("de",
//     "zh-CN"), case-insensitively. A region match drops the region part on both sides: "de-AT", "de_AT",
//     "German (Austria)" all find German.
//   - The chosen language is kept across runs in an ILanguageStore under LANGUAGE_KEY. The first start
//     (nothing stored, or a stored language that is gone) takes the system locale's language when it is
//     offered, else the first language; that automatic pick is not stored, so it follows the system until
//     someone chooses.
//   - OnLanguageChanged() fires after the current language has changed; LocalizedText refreshes on it.
// Main thread only. The state is dropped by Engine::Reset.

#include "platform/core/Event.h"
#include "platform/device/localization/LanguageStore.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct LanguageInfo {
    int id = 0;              // index in the list
    std::string code;        // "de", "zh-CN"; also the table's file name
    std::string name;        // the package's name of the language, in English
    std::string foreignName; // the language's name in that language, for the language list
    std::string voice;       // speech voice of the spoken names (asset building)
    bool enabled = true;     // a disabled language, or one whose table failed to load, is never offered
};

class Localization {
public:
    static constexpr const char* LANGUAGE_KEY = "Localization Language";
    static constexpr const char* LIST_FILE = "languages.json";

    // Loads assets/lang/ from Paths::AssetsPath() once; true when at least one language is offered.
    static bool Initialize();
    static bool IsInitialized();

    // Before Initialize (or the first call that initialises): where the choice is kept. Default: the
    // platform preference store.
    static void SetStore(std::shared_ptr<ILanguageStore> store);
    // Before Initialize: the system locale ("de_DE.UTF-8", "pt-BR"); default from LANGUAGE, LC_ALL,
    // LC_MESSAGES, LANG.
    static void SetSystemLocale(std::string locale);

    // Every entry of the list, disabled ones included, in display order.
    static const std::vector<LanguageInfo>& Languages();
    static const LanguageInfo* CurrentLanguageInfo();
    // Package name of the current language; empty when no language could be loaded.
    static std::string CurrentLanguage();
    // Makes `language` current and stores it; false (and a warning) when it is not offered.
    static bool SetCurrentLanguage(std::string_view language);

    static bool HasLanguage(std::string_view language, bool allowRegionMatch = true, bool initialize = true,
                            bool skipDisabled = true);
    static const LanguageInfo* FindLanguage(std::string_view language, bool allowRegionMatch = true,
                                            bool skipDisabled = true);

    static std::string Get(std::string_view key);
    // The text of `key` in one language only, without fallback.
    static std::optional<std::string> TryGet(std::string_view key, std::string_view language);

    static Event<>& OnLanguageChanged();

    static void Reset();
};

} // namespace Platform
