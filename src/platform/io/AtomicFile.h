#pragma once
// AtomicFile: whole-file writes that leave either the old or the new content on disk, never a mix.
// A write goes to a temporary file in the same folder, is fsynced, renamed over the target, and the
// folder is fsynced so that the rename itself survives a power cut.
// Every step asks FileFaults first, so a test can make any of them fail.

#include "platform/core/ErrorOr.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class AtomicFile {
public:
    // Replaces the whole content of `path` with `bytes`; creates the folder when missing. On failure the
    // old content stays (or, when only the final folder sync failed, the new one) and the error says why.
    static ErrorOr<void> Write(const std::filesystem::path& path, std::string_view bytes);
    // The same with the file's permission bits (0600 for secrets): the temporary file is created with them,
    // so the content is never readable by others, not even for a moment.
    static ErrorOr<void> Write(const std::filesystem::path& path, std::string_view bytes, unsigned mode);
    // The largest file Read takes without a limit of its own.
    static constexpr std::size_t MAX_READ_BYTES = std::size_t{256} << 20;

    // The whole file; none when it does not exist (not an error: nothing was saved yet). Anything but a
    // regular file, or a file over `maxBytes`, is an error that says so; nothing waits on a named pipe.
    static ErrorOr<std::optional<std::string>> Read(const std::filesystem::path& path);
    static ErrorOr<std::optional<std::string>> Read(const std::filesystem::path& path, std::size_t maxBytes);
    // How many damaged copies of one file are kept: "<name>.bad" is the newest, then "<name>.1.bad" and on.
    static constexpr int KEPT_ASIDE = 5;
    // Renames a damaged file (or whatever stands in its place) to "<name>.bad", so a fresh save cannot
    // destroy it; the older ones move one number up and the oldest beyond KEPT_ASIDE goes. Returns the new
    // name. On failure nothing was moved and the error says why.
    static ErrorOr<std::filesystem::path> KeepAside(const std::filesystem::path& path);
    // The same for a file that stays in use: `bytes` (its content as read) are written to "<name>.bad".
    static ErrorOr<std::filesystem::path> KeepCopyAside(const std::filesystem::path& path, std::string_view bytes);
    // Removes the temporary files of writes whose process is gone (killed during a write) from `folder` and
    // the folders below it, `depth` levels deep. Returns how many were removed.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder, int depth = 2);
    static ErrorOr<void> EnsureFolder(const std::filesystem::path& folder);
};

} // namespace Platform
