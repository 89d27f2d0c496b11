#include "platform/core/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

constexpr std::size_t READ_CHUNK = 1 << 16;

std::string Refusal(const char* what, const std::filesystem::path& path, const std::string& cause) {
    return std::string(what) + " " + path.string() + ": " + cause;
}

std::string OpenCause(int code, bool linkNotFollowed) {
    switch (code) {
    case ENOENT:
        return "not found";
    case ELOOP:
        return linkNotFollowed ? "it is a symbolic link" : "a loop of symbolic links";
    case ENXIO:
        return "it is a named pipe or a device, not a file";
    default:
        return std::strerror(code);
    }
}

// Empty when `info` describes a regular file; otherwise what it is instead.
std::string KindCause(const struct stat& info) {
    if (S_ISREG(info.st_mode)) {
        return {};
    }
    if (S_ISDIR(info.st_mode)) {
        return "it is a folder, not a file";
    }
    if (S_ISFIFO(info.st_mode)) {
        return "it is a named pipe, not a file";
    }
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
        return "it is a device, not a file";
    }
    if (S_ISSOCK(info.st_mode)) {
        return "it is a socket, not a file";
    }
    return "it is not a regular file";
}

class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    int Get() const { return _fd; }
    int Release() { return std::exchange(_fd, -1); }

private:
    int _fd;
};

// Opens `path` for reading as a regular file; errno-style ENOENT is reported through `missing`.
ErrorOr<int> OpenForRead(const std::filesystem::path& path, bool& missing) {
    missing = false;
    // O_NONBLOCK: opening a named pipe must not wait for a writer. It does not change reads of a regular file.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        int code = errno;
        missing = code == ENOENT;
        return Error(Refusal("Cannot read", path, OpenCause(code, false)));
    }
    Descriptor file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return Error(Refusal("Cannot read", path, std::strerror(errno)));
    }
    if (auto cause = KindCause(info); !cause.empty()) {
        return Error(Refusal("Cannot read", path, cause));
    }
    return file.Release();
}

// Reads up to `limit` bytes; `more` tells whether the file went on past them.
ErrorOr<std::string> ReadUpTo(int fd, const std::filesystem::path& path, std::size_t limit, bool& more) {
    std::string bytes;
    more = false;
    while (true) {
        // One byte past the limit tells a file that is too long (or grew since it was measured).
        std::size_t want = std::min(READ_CHUNK, limit + 1 - bytes.size());
        std::size_t at = bytes.size();
        bytes.resize(at + want);
        ssize_t got = ::read(fd, bytes.data() + at, want);
        if (got < 0 && errno == EINTR) {
            bytes.resize(at);
            continue;
        }
        if (got < 0) {
            return Error(Refusal("Cannot read", path, std::strerror(errno)));
        }
        bytes.resize(at + static_cast<std::size_t>(got));
        if (got == 0) {
            // The last chunk's room stays reserved otherwise: a 4 KB file held in a 128 KB buffer, kept as
            // long as whoever caches the text.
            bytes.shrink_to_fit();
            return bytes;
        }
        if (bytes.size() > limit) {
            bytes.resize(limit);
            more = true;
            return bytes;
        }
    }
}

std::string TooLarge(const std::filesystem::path& path, std::size_t maxBytes) {
    return Refusal("Cannot read", path, "it is larger than " + std::to_string(maxBytes) + " bytes");
}

} // namespace

ErrorOr<std::optional<std::string>> RegularFile::ReadIfPresent(const std::filesystem::path& path,
                                                               std::size_t maxBytes) {
    bool missing = false;
    auto opened = OpenForRead(path, missing);
    if (opened.IsError()) {
        if (missing) {
            return std::optional<std::string>();
        }
        return std::move(opened).ReleaseError();
    }
    Descriptor file(*opened);
    struct stat info {};
    if (::fstat(file.Get(), &info) == 0 && static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return Error(TooLarge(path, maxBytes));
    }
    bool more = false;
    auto bytes = CG_TRY(ReadUpTo(file.Get(), path, maxBytes, more));
    if (more) {
        return Error(TooLarge(path, maxBytes));
    }
    return std::optional<std::string>(std::move(bytes));
}

ErrorOr<std::string> RegularFile::Read(const std::filesystem::path& path, std::size_t maxBytes) {
    auto read = CG_TRY(ReadIfPresent(path, maxBytes));
    if (!read) {
        return Error(Refusal("Cannot read", path, "not found"));
    }
    return std::move(*read);
}

ErrorOr<std::string> RegularFile::ReadStart(const std::filesystem::path& path, std::size_t count) {
    bool missing = false;
    Descriptor file(CG_TRY(OpenForRead(path, missing)));
    bool more = false;
    return ReadUpTo(file.Get(), path, count, more);
}

ErrorOr<int> RegularFile::OpenForAppend(const std::filesystem::path& path, unsigned mode) {
    // O_NONBLOCK: a named pipe without a reader fails at once (ENXIO) instead of waiting for one.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK,
                    static_cast<mode_t>(mode));
    if (fd < 0) {
        return Error(Refusal("Cannot write", path, OpenCause(errno, true)));
    }
    Descriptor file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return Error(Refusal("Cannot write", path, std::strerror(errno)));
    }
    if (auto cause = KindCause(info); !cause.empty()) {
        return Error(Refusal("Cannot write", path, cause));
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    return file.Release();
}

} // namespace Platform
