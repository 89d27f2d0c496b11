#pragma once
// RegularFile: the one way the app opens a file it did not write in this run (settings, assets, pictures,
// stores, language tables, the log). Only a regular file is accepted: a folder, a named pipe, a device, a
// socket or a link loop is refused with the cause, and nothing here ever waits on a special file (it is
// opened non-blocking and its kind checked before a byte is read). A size limit is checked before anything
// is allocated, so a file's own size never decides how much memory a read takes.

#include "platform/core/ErrorOr.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace Platform {

class RegularFile {
public:
    // The whole file, refused when it is longer than `maxBytes`. A missing file is an error ("not found").
    static ErrorOr<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes);
    // The same, but a missing file gives none: nothing was saved there yet.
    static ErrorOr<std::optional<std::string>> ReadIfPresent(const std::filesystem::path& path, std::size_t maxBytes);
    // At most the first `count` bytes (a header), without a size limit on the file.
    static ErrorOr<std::string> ReadStart(const std::filesystem::path& path, std::size_t count);
    // A descriptor for appending to `path` (created with `mode` when missing). The last part of the path is
    // never followed when it is a link, so an append cannot land in a file outside the folder.
    static ErrorOr<int> OpenForAppend(const std::filesystem::path& path, unsigned mode);
};

} // namespace Platform
