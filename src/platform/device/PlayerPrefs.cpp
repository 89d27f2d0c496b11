#include "platform/device/PlayerPrefs.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/FileWriter.h"

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <variant>

namespace Platform {
namespace {

using Entry = std::variant<int, float, std::string>;

// Coalesces the changes of a burst (a stroke marks many cells) into one write.
constexpr std::chrono::milliseconds SAVE_DELAY(250);

struct Store {
    std::mutex mutex;
    bool loaded = false;
    bool dirty = false;
    bool scheduled = false;
    std::size_t bytes = 0;
    std::filesystem::path path;
    std::map<std::string, Entry, std::less<>> values;
};

Store& GetStore() {
    static Store store;
    return store;
}

FileWriter& GetWriter() {
    static FileWriter writer("Preference store");
    return writer;
}

std::size_t SizeOf(const std::string& key, const Entry& entry) {
    auto* text = std::get_if<std::string>(&entry);
    return key.size() + (text ? text->size() : sizeof(int));
}

void Parse(Store& store, const std::string& text) {
    auto json = nlohmann::json::parse(text);
    auto section = [&](const char* name) -> const nlohmann::json& {
        static const nlohmann::json empty = nlohmann::json::object();
        auto found = json.find(name);
        return found != json.end() && found->is_object() ? *found : empty;
    };
    for (auto& [key, value] : section("int").items()) {
        store.values[key] = value.get<int>();
    }
    for (auto& [key, value] : section("float").items()) {
        store.values[key] = value.get<float>();
    }
    for (auto& [key, value] : section("string").items()) {
        store.values[key] = value.get<std::string>();
    }
}

void LoadLocked(Store& store) {
    if (store.loaded) {
        return;
    }
    store.loaded = true;
    store.path = Paths::PersistentDataPath() / PlayerPrefs::FILE_NAME;
    auto file = AtomicFile::Read(store.path);
    if (file.IsError()) {
        Log::Error("Preference store: " + file.GetError().Message());
        return;
    }
    if (!file.Value()) {
        return;
    }
    try {
        Parse(store, *file.Value());
    } catch (const std::exception& error) {
        store.values.clear();
        auto aside = AtomicFile::KeepAside(store.path);
        Log::Warning("Preference store " + store.path.string() + " is damaged (" + error.what() + "); " +
                     (aside.IsError() ? aside.GetError().Message() : std::string("kept aside as .bad")) +
                     ", starting empty");
    }
    store.bytes = 0;
    for (auto& [key, entry] : store.values) {
        store.bytes += SizeOf(key, entry);
    }
}

std::string Serialize(const Store& store) {
    nlohmann::json json = {
        {"int", nlohmann::json::object()}, {"float", nlohmann::json::object()}, {"string", nlohmann::json::object()}};
    for (auto& [key, entry] : store.values) {
        if (auto* i = std::get_if<int>(&entry)) {
            json["int"][key] = *i;
        } else if (auto* f = std::get_if<float>(&entry)) {
            json["float"][key] = *f;
        } else {
            json["string"][key] = std::get<std::string>(entry);
        }
    }
    return json.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void ScheduleLocked(Store& store, std::chrono::milliseconds delay) {
    if (store.scheduled) {
        return;
    }
    store.scheduled = true;
    GetWriter().WriteLater(
        store.path,
        [] {
            auto& store = GetStore();
            std::lock_guard lock(store.mutex);
            store.scheduled = false;
            if (!store.dirty) {
                return std::optional<std::string>();
            }
            store.dirty = false;
            return std::optional<std::string>(Serialize(store));
        },
        delay,
        [](bool ok) {
            if (!ok) {
                // Keep the change in memory; the next change, Save() or exit writes it again.
                auto& store = GetStore();
                std::lock_guard lock(store.mutex);
                store.dirty = true;
            }
        });
}

void Put(std::string_view key, Entry entry) {
    auto& store = GetStore();
    std::lock_guard lock(store.mutex);
    LoadLocked(store);
    auto found = store.values.find(key);
    std::size_t old = found == store.values.end() ? 0 : SizeOf(found->first, found->second);
    std::size_t added = SizeOf(std::string(key), entry);
    if (store.bytes - old + added > PlayerPrefs::MAX_BYTES) {
        throw PlayerPrefsError("Could not store preference value: the preference store is full");
    }
    store.bytes = store.bytes - old + added;
    if (found == store.values.end()) {
        store.values.emplace(std::string(key), std::move(entry));
    } else {
        found->second = std::move(entry);
    }
    store.dirty = true;
    ScheduleLocked(store, SAVE_DELAY);
}

template <class T> T GetTyped(std::string_view key, T defaultValue) {
    auto& store = GetStore();
    std::lock_guard lock(store.mutex);
    LoadLocked(store);
    auto found = store.values.find(key);
    if (found == store.values.end()) {
        return defaultValue;
    }
    auto* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

void ResetStore() {
    GetWriter().Flush();
    auto& store = GetStore();
    std::lock_guard lock(store.mutex);
    store.loaded = false;
    store.dirty = false;
    store.scheduled = false;
    store.bytes = 0;
    store.values.clear();
}

const bool g_resetHook = [] {
    Engine::AddResetHook(ResetStore);
    return true;
}();

} // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Put(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return GetTyped<int>(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return GetTyped<float>(key, defaultValue);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return GetTyped<std::string>(key, std::string(defaultValue));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    auto& store = GetStore();
    std::lock_guard lock(store.mutex);
    LoadLocked(store);
    return store.values.find(key) != store.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& store = GetStore();
    std::lock_guard lock(store.mutex);
    LoadLocked(store);
    auto found = store.values.find(key);
    if (found == store.values.end()) {
        return;
    }
    store.bytes -= SizeOf(found->first, found->second);
    store.values.erase(found);
    store.dirty = true;
    ScheduleLocked(store, SAVE_DELAY);
}

void PlayerPrefs::DeleteAll() {
    auto& store = GetStore();
    std::lock_guard lock(store.mutex);
    LoadLocked(store);
    store.values.clear();
    store.bytes = 0;
    store.dirty = true;
    ScheduleLocked(store, SAVE_DELAY);
}

void PlayerPrefs::Save() {
    auto& store = GetStore();
    std::unique_lock lock(store.mutex);
    LoadLocked(store);
    if (!store.dirty) {
        return;
    }
    // A write already scheduled with a delay is replaced by an immediate one (the writer keeps the earlier due).
    store.scheduled = false;
    ScheduleLocked(store, std::chrono::milliseconds(0));
}

void PlayerPrefs::Flush() {
    GetWriter().Flush();
}

std::filesystem::path PlayerPrefs::FilePath() {
    return Paths::PersistentDataPath() / FILE_NAME;
}

} // namespace Platform
