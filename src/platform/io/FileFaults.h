#pragma once
// FileFaults: the test seam of the file code. A hook consulted before every step of a write (open, write,
// sync, rename, folder sync), which can make any step fail as the system call would, with EIO or the error
// the hook was set with (EROFS for a disk that turned read-only).

#include <cerrno>
#include <filesystem>
#include <functional>

namespace Platform {

enum class FileOp { Open, Write, Sync, Rename, SyncFolder };

class FileFaults {
public:
    // Returns true to make the operation fail.
    using Hook = std::function<bool(FileOp op, const std::filesystem::path& path)>;
    static void Set(Hook hook, int error = EIO);
    static void Clear();
    // Called by the file code before each operation; true means "fail it".
    static bool ShouldFail(FileOp op, const std::filesystem::path& path);
    // The errno a failed operation reports.
    static int Error();
};

} // namespace Platform
