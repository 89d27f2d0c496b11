/*
 * Keeps each record in memory as a table and moves it to and from one file. Constructing a Data
 * reads and decodes the file, Set changes only memory, and Save encodes on the calling thread,
 * then queues the bytes on one shared writer. The static Read and Write first wait for queued
 * writes to their path, so both routes keep one order. A failed background write comes back
 * through a shared flag, which makes the next Save write again.
 */
#include "persistence/Prefs.h"

#include "persistence/BinMsg.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/FileWriter.h"

namespace Persistence {
namespace {

Platform::FileWriter& Writer() {
    static Platform::FileWriter writer("Prefs store");
    return writer;
}

std::filesystem::path BasePath(bool temporary) {
    return temporary ? Platform::Paths::TemporaryCachePath() : Platform::Paths::PersistentDataPath();
}

} // namespace

Prefs::Data::Data(std::string id_, std::string folderName, bool temporary_)
    : id(std::move(id_)), _folderName(std::move(folderName)), temporary(temporary_) {
    auto read = Read(id, _folderName, temporary);
    if (read.IsError()) {
        SetAside("cannot be read (" + read.GetError().Message() + ")");
        return;
    }
    auto bytes = std::move(read).Value();
    // Save passes this size plus 32 to the encoder. The cap of 1 << 30 keeps both the cast and
    // that addition within int.
    initialSize = bytes ? static_cast<int>(std::min<std::size_t>(bytes->size(), 1 << 30)) : NO_FILE_SIZE;
    if (!bytes) {
        return;
    }
    auto decoded = BinMsg::Decode(*bytes);
    if (decoded.IsError()) {
        SetAside("is damaged (" + decoded.GetError().Message() + ")");
        return;
    }
    if (auto* table = decoded->As<Table>()) {
        data = std::move(*table);
    }
}

// Runs from the constructor after a failed read or decode, while the table is still empty. The
// size is reset because a failed decode has already set it to the damaged file's size.
void Prefs::Data::SetAside(const std::string& problem) {
    initialSize = NO_FILE_SIZE;
    auto path = GetPath(id, _folderName, temporary);
    auto aside = Platform::AtomicFile::KeepAside(path);
    if (aside.IsError()) {
        _keepFile = true;
        Platform::Log::Error("Prefs record " + path.string() + " " + problem + " and " + aside.GetError().Message() +
                             "; it is left as it is, and this run does not write over it");
        return;
    }
    Platform::Log::Warning("Prefs record " + path.string() + " " + problem + "; kept aside as " +
                           aside.Value().filename().string() + ", starting empty");
}

// Marks the record dirty without comparing, so setting an equal value still leads to a write.
void Prefs::Data::Set(std::string_view key, Value value) {
    data.Set(Value(key), std::move(value));
    dirty = true;
}

void Prefs::Data::Save() {
    // A queued write has already cleared dirty, so its later failure shows only in the flag.
    if (!dirty && !_writeFailed->load()) {
        return;
    }
    auto encoded = BinMsg::Encode(data, initialSize + 32);
    if (encoded.IsError()) {
        Platform::Log::Error("Cannot save Prefs record " + id + ": " + encoded.GetError().Message());
        return; // stays dirty: the old file is kept and a later save may succeed
    }
    const auto& bytes = encoded.Value();
    // A record without an id lives in memory alone: it counts as saved and no file is touched.
    if (id.empty()) {
        dirty = false;
        return;
    }
    if (_keepFile) {
        Platform::Log::Warning("Prefs record " + id + " is not saved: its file could not be read nor kept aside");
        return; // stays dirty
    }
    auto path = GetPath(id, _folderName, temporary);
    // Cleared before queuing, because the callback may report a failure at once and a later clear
    // would wipe it out.
    _writeFailed->store(false);
    // The callback holds its own reference to the flag, which stays valid if this Data is
    // destroyed before the write ends.
    Writer().Write(path, std::string(bytes.begin(), bytes.end()), [failed = _writeFailed](bool ok) {
        if (!ok) {
            failed->store(true); // the next Save writes again
        }
    });
    dirty = false;
}

Prefs::Data Prefs::Load(std::string id, std::string folderName, bool temporary) {
    return Data(std::move(id), std::move(folderName), temporary);
}

// Also creates the folder, so asking for a path touches the disk. Id "audio" in folder "user"
// gives <base>/user/prefs-audio.txt; an empty id and folder give <base>/prefs.txt.
std::filesystem::path Prefs::GetPath(std::string_view id, std::string_view folderName, bool temporary) {
    auto base = BasePath(temporary);
    CheckDirectory(base, folderName);
    std::string name = "prefs";
    if (!id.empty()) {
        name += "-";
        name += id;
    }
    name += ".txt";
    return folderName.empty() ? base / name : base / folderName / name;
}

void Prefs::CheckDirectory(const std::filesystem::path& applicationPath, std::string_view folderName) {
    if (folderName.empty()) {
        return;
    }
    if (auto made = Platform::AtomicFile::EnsureFolder(applicationPath / folderName); made.IsError()) {
        Platform::Log::Error(made.GetError().Message());
    }
}

Platform::ErrorOr<std::optional<std::string>> Prefs::Read(std::string_view id, std::string_view folderName,
                                                          bool temporary) {
    if (id.empty()) {
        return std::optional<std::string>();
    }
    auto path = GetPath(id, folderName, temporary);
    Writer().WaitFor(path); // a record saved a moment ago reads back as saved
    return Platform::AtomicFile::Read(path);
}

Platform::ErrorOr<void> Prefs::Write(std::string_view id, std::string_view bytes, std::string_view folderName,
                                     bool temporary) {
    if (id.empty()) {
        return Platform::Error("a Prefs record needs an id");
    }
    auto path = GetPath(id, folderName, temporary);
    Writer().WaitFor(path); // keeps the writes of one file in the order they were asked for
    return Platform::AtomicFile::Write(path, bytes);
}

void Prefs::Flush() {
    Writer().Flush();
}

} // namespace Persistence
