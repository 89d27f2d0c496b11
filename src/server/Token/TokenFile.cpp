#include "server/Token/TokenFile.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Corvelle::Server::Token {

std::filesystem::path TokenFile::DefaultPath() {
    return Platform::Paths::PersistentDataPath() / FOLDER / (std::string(NAME) + ".txt");
}

std::optional<TokenData> TokenFile::Load() {
    std::ifstream in(_path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto content = text.str();
    if (content.rfind("\xEF\xBB\xBF", 0) == 0) {
        content.erase(0, 3);
    }
    if (content.empty()) {
        return std::nullopt;
    }
    try {
        return ModelConverter<TokenData>().Convert(content);
    } catch (const std::exception& e) {
        Platform::Log::Warning("The token file is not valid and will be replaced: " + std::string(e.what()));
        return std::nullopt;
    }
}

void TokenFile::Save(const TokenData& data) {
    auto text = ModelConverter<TokenData>().Convert(data);
    auto folder = _path.parent_path();
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    ::chmod(folder.c_str(), 0700);
    auto temp = _path;
    temp += ".tmp";
    ::unlink(temp.c_str());
    // Created with its final mode: the token is never readable by others, not even for a moment.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        Platform::Log::Error("The token file cannot be written: " + std::string(std::strerror(errno)));
        return;
    }
    const char* at = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, at, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        at += n;
        left -= static_cast<std::size_t>(n);
    }
    bool ok = left == 0 && ::close(fd) == 0;
    if (!ok || ::rename(temp.c_str(), _path.c_str()) != 0) {
        Platform::Log::Error("The token file cannot be written: " + std::string(std::strerror(errno)));
        ::unlink(temp.c_str());
    }
}

} // namespace Corvelle::Server::Token
