#pragma once
// PlayerPrefs: the platform preference store. Typed int, float and string values under string keys, kept in
// one file (`preferences.json` in the persistent data folder). The file is read once, on first use; a change
// is saved soon after, on the store's writer thread, so a burst of changes costs one write and no frame waits.
// Save() asks for the write at once; Flush() waits for it (the app calls it at exit, Engine::Reset does too).
//
// A key holds one value of one type; reading it as another type gives the default. A setter throws
// PlayerPrefsError when the store is full (MAX_BYTES of keys and values), as the platform stores do.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform {

class PlayerPrefsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PlayerPrefs {
public:
    static constexpr std::size_t MAX_BYTES = 8 * 1024 * 1024;
    static constexpr const char* FILE_NAME = "preferences.json";

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    static void Save();
    static void Flush();
    static std::filesystem::path FilePath();
};

} // namespace Platform
