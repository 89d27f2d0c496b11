/*
 * Reads and writes the language choice through PlayerPrefs, turning an absent key into an empty
 * optional and a failed write into a log line.
 */
#include "platform/device/localization/LanguageStore.h"

#include "platform/core/Log.h"
#include "platform/device/PlayerPrefs.h"

namespace Platform {

std::optional<std::string> PreferenceLanguageStore::GetString(std::string_view key) {
    if (!PlayerPrefs::HasKey(key)) {
        return std::nullopt;
    }
    return PlayerPrefs::GetString(key);
}

void PreferenceLanguageStore::SetString(std::string_view key, std::string_view value) {
    // A failed write ends here, so the language still changes for this run.
    try {
        PlayerPrefs::SetString(key, value);
    } catch (const std::exception& error) {
        Log::Error(std::string("Language choice not stored: ") + error.what());
    }
}

} // namespace Platform
