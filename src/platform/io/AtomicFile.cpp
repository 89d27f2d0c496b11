/*
 * Saves a file through a hidden sibling that is renamed over the target, and keeps numbered copies
 * of damaged files beside it. System calls on the saving path go through one wrapper that consults
 * the fault hook and turns a failure into an errno, which becomes the message of the returned
 * error. The temporary name carries the writer's process id, and the cleanup pass parses that same
 * name later to tell a leftover from a write still under way, so the code that builds the name and
 * the code that reads it must change together. Setting a file aside first shifts the older copies
 * up, which leaves the newest slot free.
 */
#include "platform/io/AtomicFile.h"

#include "platform/io/FileFaults.h"

#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

// Shared by all threads: the process id in a temporary name separates processes, this number
// separates writes within one.
std::atomic<unsigned> g_tempCounter{0};

constexpr std::size_t WRITE_CHUNK = 1 << 16;

std::string SystemError(const char* what, const std::filesystem::path& path, int code) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(code);
}

// Runs one step unless the fault hook fails it; returns the errno of a failure, 0 on success.
template <class Step> int Guarded(FileOp op, const std::filesystem::path& path, Step step) {
    // When the hook says fail, the step does not run at all, so a test sees the state as it was
    // before the call.
    if (FileFaults::ShouldFail(op, path)) {
        return FileFaults::Error();
    }
    // A step that returns false must leave its cause in errno, with no later call that could
    // overwrite it.
    return step() ? 0 : errno;
}

// Writes in pieces of at most WRITE_CHUNK: 150000 bytes go as 65536, 65536 and 18928 when each
// call takes all it is given. The hook is asked before each piece, so a test can fail a write
// halfway. Empty content skips the loop and succeeds, leaving an empty file.
ErrorOr<void> WriteAll(int fd, const std::filesystem::path& temp, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t chunk = std::min(WRITE_CHUNK, bytes.size() - done);
        ssize_t written = -1;
        int code = Guarded(FileOp::Write, temp, [&] {
            // A signal can interrupt the call before anything is written; that is no failure, so
            // the same piece is tried again.
            do {
                written = ::write(fd, bytes.data() + done, chunk);
            } while (written < 0 && errno == EINTR);
            return written >= 0;
        });
        if (code != 0) {
            return Error(SystemError("Cannot write", temp, code));
        }
        // Advances by what was really written, which may be less than the chunk; the next round
        // continues from there.
        done += static_cast<std::size_t>(written);
    }
    return {};
}

ErrorOr<void> SyncFolder(const std::filesystem::path& folder) {
    int code = Guarded(FileOp::SyncFolder, folder, [&] {
        int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        bool ok = ::fsync(fd) == 0;
        // close may change errno, and Guarded reads it only after this step returns, so the fsync
        // result is kept across the close.
        int saved = errno;
        ::close(fd);
        errno = saved;
        return ok;
    });
    if (code != 0) {
        return Error(SystemError("Cannot sync folder", folder, code));
    }
    return {};
}

} // namespace

ErrorOr<void> AtomicFile::EnsureFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, meaning the current folder, so there is nothing
    // to create.
    if (folder.empty()) {
        return {};
    }
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) {
        return Error("Cannot create folder " + folder.string() + ": " + code.message());
    }
    return {};
}

ErrorOr<void> AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
    return Write(path, bytes, 0644);
}

// The target takes over the temporary file's permission bits, as narrowed by the umask; those of
// the file being replaced are not carried over.
ErrorOr<void> AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, unsigned mode) {
    auto folder = path.parent_path();
    CG_TRY(EnsureFolder(folder));
    // A unique name per write: two writers of one file never share a temporary file.
    std::string tempName = ".";
    // Saving "a.json" as the first write of process 123 gives ".a.json.tmp123-0". TemporaryWriter
    // relies on this exact shape.
    tempName.append(path.filename().string());
    tempName.append(".tmp");
    tempName.append(std::to_string(::getpid()));
    tempName.append("-");
    tempName.append(std::to_string(g_tempCounter.fetch_add(1)));
    auto temp = folder / tempName;
    int fd = -1;
    ::unlink(temp.c_str()); // a leftover of a crashed run with the same name
    int code = Guarded(FileOp::Open, temp, [&] {
        // O_EXCL insists on creating the file here, so the mode applies and an existing file or
        // link is never opened instead.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
        return fd >= 0;
    });
    if (code != 0) {
        // Named after the file being saved: the temporary name means nothing to whoever reads the log.
        return Error(SystemError("Cannot save", path, code) + " (its temporary file cannot be made)");
    }
    // Common exit for failures after the open: closes the descriptor if it is still open and
    // deletes the temporary file, leaving the target as it was.
    auto abandon = [&](Error error) -> ErrorOr<void> {
        if (fd >= 0) {
            ::close(fd);
        }
        ::unlink(temp.c_str());
        return error;
    };
    if (auto written = WriteAll(fd, temp, bytes); written.IsError()) {
        return abandon(std::move(written).ReleaseError());
    }
    // Must come before the rename; otherwise a power cut could leave the new name pointing at
    // content that never reached the disk.
    code = Guarded(FileOp::Sync, temp, [&] { return ::fsync(fd) == 0; });
    if (code != 0) {
        return abandon(Error(SystemError("Cannot sync", temp, code)));
    }
    int closed = ::close(fd);
    // Cleared even when close failed, so that abandon does not close the same number again;
    // another thread may already have been given it.
    fd = -1;
    if (closed != 0) {
        return abandon(Error(SystemError("Cannot close", temp, errno)));
    }
    // The hook sees the final path here, while the open, write and sync steps show it the
    // temporary one.
    code = Guarded(FileOp::Rename, path, [&] { return ::rename(temp.c_str(), path.c_str()) == 0; });
    if (code != 0) {
        return abandon(Error(SystemError("Cannot replace", path, code)));
    }
    // The new content is already in place, so an error from here does not go through abandon.
    return SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
}

ErrorOr<std::optional<std::string>> AtomicFile::Read(const std::filesystem::path& path) {
    return Read(path, MAX_READ_BYTES);
}

ErrorOr<std::optional<std::string>> AtomicFile::Read(const std::filesystem::path& path, std::size_t maxBytes) {
    return RegularFile::ReadIfPresent(path, maxBytes);
}

namespace {

// "<name>.bad", "<name>.1.bad", ...: slot 0 is the newest.
std::filesystem::path AsideName(const std::filesystem::path& path, int slot) {
    std::string name = path.filename().string();
    if (slot > 0) {
        name.push_back('.');
        name.append(std::to_string(slot));
    }
    name.append(".bad");
    return path.parent_path() / name;
}

// Looks at the entry itself rather than what it points to, so a dangling link still counts as
// occupying its slot.
bool Exists(const std::filesystem::path& path) {
    std::error_code code;
    return std::filesystem::exists(std::filesystem::symlink_status(path, code));
}

// Frees slot 0 by moving each kept copy one slot up; the copy in the last slot goes.
ErrorOr<void> MakeRoomAside(const std::filesystem::path& path) {
    std::error_code code;
    auto last = AsideName(path, AtomicFile::KEPT_ASIDE - 1);
    if (Exists(last)) {
        std::filesystem::remove_all(last, code); // a link is removed, never what it points to
        if (code) {
            return Error("Cannot remove the oldest copy " + last.string() + ": " + code.message());
        }
    }
    // Goes from the highest slot down so that each move lands on a free name: with KEPT_ASIDE at
    // 5, slot 4 is removed, then 3 becomes 4, 2 becomes 3, 1 becomes 2 and 0 becomes 1.
    for (int slot = AtomicFile::KEPT_ASIDE - 2; slot >= 0; --slot) {
        auto from = AsideName(path, slot);
        if (!Exists(from)) {
            continue;
        }
        std::filesystem::rename(from, AsideName(path, slot + 1), code);
        if (code) {
            return Error("Cannot move " + from.string() + " up: " + code.message());
        }
    }
    return {};
}

// The writer's process id of a temporary name ".<name>.tmp<pid>-<n>", or 0 for any other name.
pid_t TemporaryWriter(const std::string& name) {
    if (name.size() < 2 || name[0] != '.') {
        return 0;
    }
    // Searched from the end, since the saved file's own name may contain ".tmp" or a dash. In
    // ".a.tmp12-3" the marker is at 2 and the dash at 8, so the process id is the text from 6 up
    // to 8, "12".
    auto at = name.rfind(".tmp");
    auto dash = name.rfind('-');
    if (at == std::string::npos || at == 0 || dash == std::string::npos || dash < at + 5 || dash + 1 == name.size()) {
        return 0;
    }
    auto digits = [&](std::size_t from, std::size_t to) {
        for (auto i = from; i < to; ++i) {
            if (name[i] < '0' || name[i] > '9') {
                return false;
            }
        }
        // At least one digit, and at most nine so that the number fits a 32-bit process id.
        return to > from && to - from <= 9;
    };
    if (!digits(at + 4, dash) || !digits(dash + 1, name.size())) {
        return 0;
    }
    return static_cast<pid_t>(std::stol(name.substr(at + 4, dash - at - 4)));
}

bool ProcessIsGone(pid_t pid) {
    // Signal 0 delivers nothing and only tests for the process. Only ESRCH proves it gone: a
    // process of another user gives EPERM and counts as alive. This process is excluded because
    // its own writes may be under way.
    return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

ErrorOr<std::filesystem::path> AtomicFile::KeepAside(const std::filesystem::path& path) {
    CG_TRY(MakeRoomAside(path));
    auto aside = AsideName(path, 0);
    int code = Guarded(FileOp::Rename, aside, [&] { return ::rename(path.c_str(), aside.c_str()) == 0; });
    if (code != 0) {
        return Error("Cannot keep " + path.string() + " aside: " + std::strerror(code));
    }
    auto folder = path.parent_path();
    if (auto synced = SyncFolder(folder.empty() ? std::filesystem::path(".") : folder); synced.IsError()) {
        Log::Warning(synced.GetError().Message()); // moved all the same; only a power cut could undo it
    }
    return aside;
}

ErrorOr<std::filesystem::path> AtomicFile::KeepCopyAside(const std::filesystem::path& path, std::string_view bytes) {
    CG_TRY(MakeRoomAside(path));
    auto aside = AsideName(path, 0);
    // Owner-only access, whatever bits the original has, as the copy holds the same content.
    if (auto written = Write(aside, bytes, 0600); written.IsError()) {
        return Error("Cannot keep a copy of " + path.string() + " aside: " + written.GetError().Message());
    }
    return aside;
}

// A folder that cannot be opened yields 0, and an error while iterating ends the loop with the
// count so far. With depth 2, the folder and two levels below it are searched.
int AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& folder, int depth) {
    int removed = 0;
    std::error_code code;
    std::filesystem::directory_iterator it(folder, code), end;
    for (; !code && it != end; it.increment(code)) {
        const auto& entry = *it;
        std::error_code kind;
        // Must be tested before is_directory, which follows links.
        if (entry.is_symlink(kind)) {
            continue; // never followed out of the folder
        }
        if (entry.is_directory(kind)) {
            if (depth > 0) {
                removed += RemoveStaleTemporaries(entry.path(), depth - 1);
            }
            continue;
        }
        pid_t writer = TemporaryWriter(entry.path().filename().string());
        if (writer > 0 && entry.is_regular_file(kind) && ProcessIsGone(writer)) {
            std::error_code gone;
            removed += std::filesystem::remove(entry.path(), gone) ? 1 : 0;
        }
    }
    return removed;
}

} // namespace Platform
