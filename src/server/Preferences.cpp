/*
 * Passes preference reads, writes and deletions on to PlayerPrefs. The two setters catch a failed
 * write and log it, so the caller carries on with the value unsaved.
 */
#include "server/Preferences.h"

#include "platform/core/Log.h"
#include "platform/device/PlayerPrefs.h"

namespace Corvelle::Server {

using Platform::PlayerPrefs;

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return PlayerPrefs::GetString(key, defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    try {
        PlayerPrefs::SetString(key, value);
    } catch (const std::exception& error) {
        // The log line carries the store's error text; the key and value are not added.
        Platform::Log::Error(std::string("Preference not stored: ") + error.what());
    }
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    return PlayerPrefs::GetInt(key, defaultValue);
}

// Unlike SetString, this tells the caller about a failed write, so a status that was not stored
// can be noticed.
bool Preferences::SetInt(std::string_view key, int value) {
    try {
        PlayerPrefs::SetInt(key, value);
        return true;
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("Preference not stored: ") + error.what());
        return false;
    }
}

void Preferences::DeleteKey(std::string_view key) {
    PlayerPrefs::DeleteKey(key);
}

void Preferences::ClearForTest() {
    // Takes no key, so it is not limited to the keys this folder uses.
    PlayerPrefs::DeleteAll();
}

} // namespace Corvelle::Server
