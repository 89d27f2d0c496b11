#include "platform/io/AtomicFile.h"

#include "platform/io/FileFaults.h"

#include "platform/core/RegularFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

std::atomic<unsigned> g_tempCounter{0};

constexpr std::size_t WRITE_CHUNK = 1 << 16;

std::string SystemError(const char* what, const std::filesystem::path& path, int code) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(code);
}

// Runs one step unless the fault hook fails it; returns the errno of a failure, 0 on success.
template <class Step> int Guarded(FileOp op, const std::filesystem::path& path, Step step) {
    if (FileFaults::ShouldFail(op, path)) {
        return EIO;
    }
    return step() ? 0 : errno;
}

ErrorOr<void> WriteAll(int fd, const std::filesystem::path& temp, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t chunk = std::min(WRITE_CHUNK, bytes.size() - done);
        ssize_t written = -1;
        int code = Guarded(FileOp::Write, temp, [&] {
            do {
                written = ::write(fd, bytes.data() + done, chunk);
            } while (written < 0 && errno == EINTR);
            return written >= 0;
        });
        if (code != 0) {
            return Error(SystemError("Cannot write", temp, code));
        }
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

ErrorOr<void> AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, unsigned mode) {
    auto folder = path.parent_path();
    CG_TRY(EnsureFolder(folder));
    // A unique name per write: two writers of one file never share a temporary file.
    std::string tempName = ".";
    tempName.append(path.filename().string());
    tempName.append(".tmp");
    tempName.append(std::to_string(::getpid()));
    tempName.append("-");
    tempName.append(std::to_string(g_tempCounter.fetch_add(1)));
    auto temp = folder / tempName;
    int fd = -1;
    ::unlink(temp.c_str()); // a leftover of a crashed run with the same name
    int code = Guarded(FileOp::Open, temp, [&] {
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
        return fd >= 0;
    });
    if (code != 0) {
        return Error(SystemError("Cannot create", temp, code));
    }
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
    code = Guarded(FileOp::Sync, temp, [&] { return ::fsync(fd) == 0; });
    if (code != 0) {
        return abandon(Error(SystemError("Cannot sync", temp, code)));
    }
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) {
        return abandon(Error(SystemError("Cannot close", temp, errno)));
    }
    code = Guarded(FileOp::Rename, path, [&] { return ::rename(temp.c_str(), path.c_str()) == 0; });
    if (code != 0) {
        return abandon(Error(SystemError("Cannot replace", path, code)));
    }
    return SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
}

ErrorOr<std::optional<std::string>> AtomicFile::Read(const std::filesystem::path& path) {
    return Read(path, MAX_READ_BYTES);
}

ErrorOr<std::optional<std::string>> AtomicFile::Read(const std::filesystem::path& path, std::size_t maxBytes) {
    return RegularFile::ReadIfPresent(path, maxBytes);
}

ErrorOr<void> AtomicFile::KeepAside(const std::filesystem::path& path) {
    auto aside = path;
    aside += ".bad";
    std::error_code code;
    std::filesystem::rename(path, aside, code);
    if (code) {
        return Error("Cannot keep " + path.string() + " aside: " + code.message());
    }
    auto folder = path.parent_path();
    return SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
}

} // namespace Platform
