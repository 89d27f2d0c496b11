/*
 * Reads a stored file as UTF-8 text and moves an unusable one out of the way. ReadText picks the
 * decoding from the leading bytes; a failed read ends in SetAside, which KeepAside also uses for
 * text that a converter refused. Failures go to the log, and the caller of ReadText sees just an
 * empty result.
 */
#include "persistence/FileStore.h"
#include "platform/io/Utf8.h"

#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"

namespace Persistence {
namespace {

// Takes the bytes after the byte order mark. An odd last byte is dropped, because the loop needs
// two bytes for a unit.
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
        // A pair needs bytes i to i + 3. For example D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600. The extra step of 2 skips the low half; a half without its partner is
        // appended as it stands.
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
    if (file.IsError()) {
        // Out of the way of the next save, which would otherwise replace what could not be read.
        SetAside(path, "cannot be read (" + file.GetError().Message() + ")");
        return std::nullopt;
    }
    // A successful read without a value means there is no file, so nothing is logged or set aside.
    if (!file.Value()) {
        return std::nullopt;
    }
    std::string_view bytes = *file.Value();
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        return std::string(bytes.substr(3));
    }
    if (bytes.starts_with("\xFF\xFE")) {
        return FromUtf16(bytes.substr(2), false);
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return FromUtf16(bytes.substr(2), true);
    }
    // `bytes` looks into this string, so it may be moved out only after the last mark check.
    return std::move(*file.Value());
}

void FileStore::KeepAside(const std::filesystem::path& path, const std::string& reason) {
    SetAside(path, "does not parse (" + reason + ")");
}

void FileStore::SetAside(const std::filesystem::path& path, const std::string& problem) {
    auto aside = Platform::AtomicFile::KeepAside(path);
    if (aside.IsError()) {
        Platform::Log::Error("Stored file " + path.string() + " " + problem + " and " + aside.GetError().Message());
        return;
    }
    Platform::Log::Warning("Stored file " + path.string() + " " + problem + "; kept aside as " +
                           aside.Value().filename().string());
}

void FileStore::EnsureFolderOf(const std::filesystem::path& path) {
    if (auto made = Platform::AtomicFile::EnsureFolder(path.parent_path()); made.IsError()) {
        Platform::Log::Error(made.GetError().Message());
    }
}

} // namespace Persistence
