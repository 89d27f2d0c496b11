#include "server/Token/TokenFile.h"

#include "platform/io/AtomicFile.h"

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
    if (auto written = Platform::AtomicFile::Write(_path, text, 0600); written.IsError()) {
        Platform::Log::Error("The token file cannot be written: " + written.GetError().Message());
    }
}

void TokenFile::Remove() {
    std::error_code code;
    if (!std::filesystem::remove(_path, code) && code) {
        Platform::Log::Error("The token file cannot be removed: " + code.message());
    }
}

} // namespace Corvelle::Server::Token
