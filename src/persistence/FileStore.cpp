#include "persistence/FileStore.h"
#include "platform/io/Utf8.h"

#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"

namespace Persistence {
namespace {

std::string FromUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    auto unit = [&](std::size_t i) {
        auto a = static_cast<unsigned char>(bytes[i]);
        auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<std::uint32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            std::uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                Platform::Utf8::Append(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        Platform::Utf8::Append(out, u);
    }
    return out;
}

} // namespace

std::optional<std::string> FileStore::ReadText(const std::filesystem::path& path) {
    auto file = Platform::AtomicFile::Read(path);
    if (file.status == Platform::ReadStatus::Failed) {
        Platform::Log::Error(file.error);
    }
    if (file.status != Platform::ReadStatus::Ok) {
        return std::nullopt;
    }
    std::string_view bytes = file.bytes;
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        return std::string(bytes.substr(3));
    }
    if (bytes.starts_with("\xFF\xFE")) {
        return FromUtf16(bytes.substr(2), false);
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return FromUtf16(bytes.substr(2), true);
    }
    return std::move(file.bytes);
}

void FileStore::KeepAside(const std::filesystem::path& path, const std::string& reason) {
    bool keptAside = Platform::AtomicFile::KeepAside(path);
    Platform::Log::Warning(
        "Stored file " + path.string() + " does not parse (" + reason + "); " +
        (keptAside ? "kept aside as " + path.filename().string() + ".bad" : std::string("could not keep it aside")));
}

void FileStore::EnsureFolderOf(const std::filesystem::path& path) {
    std::string error;
    if (!Platform::AtomicFile::EnsureFolder(path.parent_path(), &error)) {
        Platform::Log::Error(error);
    }
}

} // namespace Persistence
