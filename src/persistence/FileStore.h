#pragma once
// What the file stores share, outside their templates: reading a text file, keeping a damaged file aside.

#include <filesystem>
#include <optional>
#include <string>

namespace Persistence {

class FileStore {
public:
    // The file as UTF-8 text (a byte order mark is honoured: UTF-8 dropped, UTF-16 converted); none when the
    // file does not exist or cannot be read (the latter is kept aside like a damaged file, and logged).
    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    // Renames a file that does not parse to "<name>.bad" and logs a warning with `reason`.
    static void KeepAside(const std::filesystem::path& path, const std::string& reason);
    // The same with the whole `problem` ("cannot be read (...)").
    static void SetAside(const std::filesystem::path& path, const std::string& problem);
    static void EnsureFolderOf(const std::filesystem::path& path);
};

} // namespace Persistence
