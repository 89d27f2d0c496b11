/*
 * Keeps typed preferences in one map behind a mutex and mirrors them to a JSON file. The first
 * access reads the file through LoadLocked and Parse; a file that cannot be used goes to SetAside.
 * A change updates the map and the byte count, sets `dirty` and calls ScheduleLocked, whose
 * callback later serializes the whole map as it is at that moment. Functions named Locked expect
 * the caller to hold the mutex.
 */
#include "platform/device/PlayerPrefs.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/FileWriter.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <variant>

namespace Platform {
namespace {

using Entry = std::variant<int, float, std::string>;

// Coalesces the changes of a burst (a stroke marks many cells) into one write.
constexpr std::chrono::milliseconds SAVE_DELAY(250);

// The mutex guards every other field. `dirty` means the map has changes that no write has taken;
// `scheduled` means a write that will take them is pending. `bytes` is the sum of SizeOf over
// `values`, so code that changes the map must adjust it.
struct Store {
    std::mutex mutex;
    bool loaded = false;
    bool dirty = false;
    bool scheduled = false;
    bool readOnly = false; // the file on disk could not be read nor kept aside: never written over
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

// An entry's share of MAX_BYTES. An int and a float count alike: with a 4-byte int, the key
// "volume" with a float is 6 + 4 = 10.
std::size_t SizeOf(const std::string& key, const Entry& entry) {
    auto* text = std::get_if<std::string>(&entry);
    return key.size() + (text ? text->size() : sizeof(int));
}

// JSON escapes make a file longer than the keys and values it holds; a file beyond this cannot fit.
constexpr std::size_t MAX_FILE_BYTES = 2 * PlayerPrefs::MAX_BYTES + (64 << 10);

// Why a value cannot be an entry of its section; empty when it can.
std::string WrongValue(const std::string& section, const nlohmann::json& value) {
    if (section == "int") {
        if (!value.is_number_integer()) {
            return "not a whole number";
        }
        // The parser keeps a non-negative whole number as unsigned, so it is compared as such:
        // read as signed, 18446744073709551615 would become -1 and pass.
        if (value.is_number_unsigned() ? value.get<std::uint64_t>() > std::numeric_limits<int>::max()
                                       : value.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                             value.get<std::int64_t>() > std::numeric_limits<int>::max()) {
            return "out of range";
        }
        return {};
    }
    if (section == "float") {
        if (!value.is_number()) {
            return "not a number";
        }
        double number = value.get<double>();
        // Checked as double before the narrowing: 1e39 is finite here but above the largest float,
        // about 3.4e38.
        return std::isfinite(number) && std::abs(number) <= std::numeric_limits<float>::max() ? "" : "out of range";
    }
    return value.is_string() ? "" : "not a text";
}

// Reads every valid entry into `values`; a line names each one left out. The error: the file cannot be used.
ErrorOr<int> Parse(const std::filesystem::path& path, const std::string& text,
                   std::map<std::string, Entry, std::less<>>& values) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        return Error(std::string(error.what()) + " (byte offset " + std::to_string(error.byte - 1) + ")");
    } catch (const nlohmann::json::exception& error) {
        return Error(error.what());
    }
    if (!json.is_object()) {
        return Error(std::string("the top level is ") + json.type_name() + ", not an object");
    }
    int dropped = 0;
    auto drop = [&](const std::string& what, const std::string& why) {
        Log::Warning("Preference store " + path.string() + ": " + what + " left out: " + why);
        ++dropped;
    };
    // nlohmann::json sorts object keys, so sections come as float, int, string. A key present in
    // both "int" and "float" therefore keeps the float, and the int is counted as left out.
    for (auto& [section, entries] : json.items()) {
        if (section != "int" && section != "float" && section != "string") {
            drop("section '" + section + "'", "not a section of the store");
            continue;
        }
        if (!entries.is_object()) {
            drop("section '" + section + "'", std::string("it is ") + entries.type_name() + ", not an object");
            continue;
        }
        for (auto& [key, value] : entries.items()) {
            if (auto why = WrongValue(section, value); !why.empty()) {
                drop("entry '" + key + "' of '" + section + "'", why);
            } else if (values.contains(key)) {
                drop("entry '" + key + "' of '" + section + "'", "the key is already in another section");
            } else if (section == "int") {
                values[key] = value.get<int>();
            } else if (section == "float") {
                values[key] = value.get<float>();
            } else {
                values[key] = value.get<std::string>();
            }
        }
    }
    return dropped;
}

void ScheduleLocked(Store& store, std::chrono::milliseconds delay);

// A store file that could not be used is moved aside whole; when even that fails it is left alone, and this
// run never writes over it.
void SetAside(Store& store, const std::string& problem) {
    store.values.clear();
    auto aside = AtomicFile::KeepAside(store.path);
    if (aside.IsError()) {
        store.readOnly = true;
        Log::Error("Preference store " + store.path.string() + " " + problem + " and " + aside.GetError().Message() +
                   "; it is left as it is, and this run keeps changes in memory only");
        return;
    }
    Log::Warning("Preference store " + store.path.string() + " " + problem + "; kept aside as " +
                 aside.Value().filename().string() + ", starting empty");
}

void LoadLocked(Store& store) {
    if (store.loaded) {
        return;
    }
    // Set before the read, so a file that fails is handled once, not again at each access.
    store.loaded = true;
    store.path = Paths::PersistentDataPath() / PlayerPrefs::FILE_NAME;
    auto file = AtomicFile::Read(store.path, MAX_FILE_BYTES);
    if (file.IsError()) {
        SetAside(store, "cannot be read (" + file.GetError().Message() + ")");
        return;
    }
    if (!file.Value()) {
        return;
    }
    auto parsed = Parse(store.path, *file.Value(), store.values);
    store.bytes = 0;
    for (auto& [key, entry] : store.values) {
        store.bytes += SizeOf(key, entry);
    }
    // A file within MAX_FILE_BYTES can still hold too much, such as one text of 10 MiB. Made an
    // error here, it goes the way of a damaged file.
    if (!parsed.IsError() && store.bytes > PlayerPrefs::MAX_BYTES) {
        parsed = Error("it holds more than the store's " + std::to_string(PlayerPrefs::MAX_BYTES >> 20) + " MiB");
    }
    if (parsed.IsError()) {
        store.bytes = 0;
        SetAside(store, "is damaged (" + parsed.GetError().Message() + ")");
        return;
    }
    if (parsed.Value() > 0) {
        // The good entries live on; the file as it was is kept, and rewritten without what was left out.
        auto copy = AtomicFile::KeepCopyAside(store.path, *file.Value());
        if (copy.IsError()) {
            // A rewrite would now lose the left-out entries for good, so writing stops; the good
            // ones stay usable in memory.
            store.readOnly = true;
            Log::Error("Preference store " + store.path.string() + ": " + copy.GetError().Message() +
                       "; it is left as it is, and this run keeps changes in memory only");
            return;
        }
        Log::Warning("Preference store " + store.path.string() + ": " + std::to_string(parsed.Value()) +
                     " entries left out, the others kept; the file as it was is kept as " +
                     copy.Value().filename().string());
        store.dirty = true;
        ScheduleLocked(store, SAVE_DELAY);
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
    // The replace handler writes invalid UTF-8 as replacement characters, where dump() would by
    // default throw.
    return json.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// While a write is pending no second one is asked for: with changes at 0, 100 and 200 ms, the
// first asks and the others ride along. The caller holds the mutex and both callbacks lock it, so
// they must not run inside this call.
void ScheduleLocked(Store& store, std::chrono::milliseconds delay) {
    if (store.scheduled || store.readOnly) {
        return;
    }
    store.scheduled = true;
    GetWriter().WriteLater(
        store.path,
        [] {
            auto& store = GetStore();
            std::lock_guard lock(store.mutex);
            // Cleared under the same lock that covers Serialize: an earlier change is in this
            // text, a later one schedules a new write.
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

// The limit is checked before the map changes, so a throw leaves the old value in place. An
// existing key is replaced whatever its type, which keeps one value per key.
void Put(std::string_view key, Entry entry) {
    auto& store = GetStore();
    std::lock_guard lock(store.mutex);
    LoadLocked(store);
    auto found = store.values.find(key);
    std::size_t old = found == store.values.end() ? 0 : SizeOf(found->first, found->second);
    std::size_t added = SizeOf(std::string(key), entry);
    // `old` is already part of `bytes`, so subtracting it first cannot wrap. In a store of 100
    // bytes, replacing a 10-byte entry by one of 14 gives 104.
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

// Flush comes before the lock: the pending write locks the same mutex, so waiting for it with the
// lock held would deadlock. With `loaded` cleared, the next access reads the file again.
void ResetStore() {
    GetWriter().Flush();
    auto& store = GetStore();
    std::lock_guard lock(store.mutex);
    store.loaded = false;
    store.dirty = false;
    store.scheduled = false;
    store.readOnly = false;
    store.bytes = 0;
    store.values.clear();
}

// Exists for its initializer, which registers the hook; the value is not read.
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

// True for a value of any type, so a getter of another type may still give its default.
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

// Loads first although everything is dropped: without that, the next access would bring the file's
// old values back.
void PlayerPrefs::DeleteAll() {
    auto& store = GetStore();
    std::lock_guard lock(store.mutex);
    LoadLocked(store);
    store.values.clear();
    store.bytes = 0;
    store.dirty = true;
    ScheduleLocked(store, SAVE_DELAY);
}

// Asks for the write without waiting. A change whose write failed is `dirty` again and gets
// another try here.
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

// Takes no lock, as the write it waits for needs the mutex. It schedules nothing, so after a
// failed write Save() has to come first.
void PlayerPrefs::Flush() {
    GetWriter().Flush();
}

std::filesystem::path PlayerPrefs::FilePath() {
    return Paths::PersistentDataPath() / FILE_NAME;
}

} // namespace Platform
