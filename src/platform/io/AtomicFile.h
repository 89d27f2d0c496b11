#pragma once
// AtomicFile: whole-file writes that leave either the old or the new content on disk, never a mix.
// A write goes to a temporary file in the same folder, is fsynced, renamed over the target, and the
// folder is fsynced so that the rename itself survives a power cut.
// Every step asks FileFaults first, so a test can make any of them fail.

#include <filesystem>
#include <string>
#include <string_view>

namespace Platform {

enum class ReadStatus { Ok, Missing, Failed };

struct FileReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;
    std::string error; // set when status is Failed
};

class AtomicFile {
public:
    // Replaces the whole content of `path` with `bytes`; creates the folder when missing. On failure the
    // old content stays (or, when only the final folder sync failed, the new one) and `error` says why.
    static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);
    // The same with the file's permission bits (0600 for secrets): the temporary file is created with them,
    // so the content is never readable by others, not even for a moment.
    static bool Write(const std::filesystem::path& path, std::string_view bytes, unsigned mode, std::string* error);
    static FileReadResult Read(const std::filesystem::path& path);
    // Renames a damaged file to "<name>.bad" (replacing an older one) so a fresh save cannot destroy it.
    static bool KeepAside(const std::filesystem::path& path);
    static bool EnsureFolder(const std::filesystem::path& folder, std::string* error = nullptr);
};

} // namespace Platform
