/*
 * Keeps the token data as JSON in one file. Load returns nothing whenever the file gives no usable
 * data, so the caller can treat a damaged file like a missing one. Save and Remove log file errors
 * and return normally, so a token may go unsaved without the caller knowing.
 */
#include "server/Token/TokenFile.h"

#include "platform/io/AtomicFile.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Corvelle::Server::Token {
namespace {

// A token and its bookkeeping are a few hundred bytes.
constexpr std::size_t MAX_BYTES = 64 * 1024;

} // namespace

std::filesystem::path TokenFile::DefaultPath() {
    return Platform::Paths::PersistentDataPath() / FOLDER / (std::string(NAME) + ".txt");
}

std::optional<TokenData> TokenFile::Load() {
    auto read = Platform::AtomicFile::Read(_path, MAX_BYTES);
    if (read.IsError()) {
        Platform::Log::Warning("The token file will be replaced: " + read.GetError().Message());
        return std::nullopt;
    }
    // No error but no content either: there is nothing to load, and this is not logged.
    if (!read.Value()) {
        return std::nullopt;
    }
    std::string content = std::move(*read.Value());
    // Drops a leading UTF-8 byte order mark (three bytes). This comes before the empty check, so a
    // file holding just the mark loads as none without a warning.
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
    // The code from creating the folder is not examined; what gets logged depends on the write
    // below.
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    ::chmod(folder.c_str(), 0700);
    if (auto written = Platform::AtomicFile::Write(_path, text, 0600); written.IsError()) {
        Platform::Log::Error("The token file cannot be written: " + written.GetError().Message());
    }
}

void TokenFile::Remove() {
    std::error_code code;
    // remove also returns false when the file does not exist, but then leaves the code clear.
    // Testing both logs real failures and lets a missing file pass.
    if (!std::filesystem::remove(_path, code) && code) {
        Platform::Log::Error("The token file cannot be removed: " + code.message());
    }
}

} // namespace Corvelle::Server::Token
