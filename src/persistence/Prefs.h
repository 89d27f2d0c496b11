#pragma once
// Prefs: small key/value records of the application, one file per record id, each file one BinMsg message
// whose root is a table of string keys. A feature loads its record once, reads typed values with defaults,
// sets values and saves; only a record changed since its last save is written.
//
// File: <base>/<folder>/prefs-<id>.txt, base the persistent data folder (or the cache when temporary).
// A save is encoded at once and written on the store's writer thread (atomically: the old or the new file,
// never a mix). A record file that cannot be decoded is kept aside as <file>.bad with a warning, and the
// record starts empty; a missing file, one shorter than 7 bytes or one whose root is not a table gives an
// empty record without a word.

#include "persistence/BinMsgValue.h"
#include "persistence/ValueConverter.h"
#include "platform/core/ErrorOr.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Persistence {

class Prefs {
public:
    static constexpr int NO_FILE_SIZE = 256;

    class Data {
    public:
        Data(std::string id, std::string folderName, bool temporary);

        // The value under `key` when it is of type T exactly; otherwise `defaultValue`.
        template <StorableValue T> T Get(std::string_view key, T defaultValue) const {
            auto found = Find<T>(key);
            return found ? std::move(*found) : std::move(defaultValue);
        }
        template <StorableValue T> std::optional<T> Find(std::string_view key) const {
            const Value* value = data.Find(key);
            return value ? ValueConverter<T>::FromValue(*value) : std::nullopt;
        }
        std::string Get(std::string_view key, const char* defaultValue) const {
            return Get<std::string>(key, defaultValue);
        }
        void Set(std::string_view key, Value value);
        template <StorableValue T>
        requires(!std::is_convertible_v<T, Value>) void Set(std::string_view key, const T& value) {
            Set(key, ValueConverter<T>::ToValue(value));
        }
        // Writes the record when it changed (or when its last write failed). Never blocks on the disk.
        void Save();

        bool Dirty() const { return dirty; }
        const std::string& Id() const { return id; }
        int InitialSize() const { return initialSize; }
        std::filesystem::path Path() const { return GetPath(id, _folderName, temporary); }
        const Table& Values() const { return data; }
        auto begin() const { return data.begin(); }
        auto end() const { return data.end(); }

    private:
        void SetAside(const std::string& problem);

        bool dirty = false;
        std::string id;
        std::string _folderName;
        bool temporary = false;
        Table data;
        int initialSize = NO_FILE_SIZE;
        // The record's file could not be used nor moved aside: Save never writes over it.
        bool _keepFile = false;
        std::shared_ptr<std::atomic<bool>> _writeFailed = std::make_shared<std::atomic<bool>>(false);
    };

    static Data Load(std::string id, std::string folderName = "", bool temporary = false);
    static std::filesystem::path GetPath(std::string_view id, std::string_view folderName, bool temporary);
    static void CheckDirectory(const std::filesystem::path& applicationPath, std::string_view folderName);
    // The file's bytes; none when the id is empty or the file does not exist.
    static Platform::ErrorOr<std::optional<std::string>> Read(std::string_view id, std::string_view folderName,
                                                              bool temporary);
    // Replaces the whole file at once (on the calling thread).
    static Platform::ErrorOr<void> Write(std::string_view id, std::string_view bytes, std::string_view folderName,
                                         bool temporary);
    // Waits for every record write handed to the writer thread.
    static void Flush();
};

} // namespace Persistence
