#pragma once
// FNV-1a 64 over file bytes: the page manifest records it per source, and the quick asset test
// recomputes it without any asset tool. Not a security hash; it only has to notice an edit.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PagesTool {

inline constexpr std::uint64_t FNV_OFFSET = 0xcbf29ce484222325ULL;
inline constexpr std::uint64_t FNV_PRIME = 0x100000001b3ULL;

inline std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash = FNV_OFFSET) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= FNV_PRIME;
    }
    return hash;
}

inline std::string HashHex(std::uint64_t hash) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4) {
        text[static_cast<std::size_t>(i)] = DIGITS[hash & 0xf];
    }
    return text;
}

inline std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::optional<std::string> HashFile(const std::filesystem::path& path) {
    auto bytes = ReadWholeFile(path);
    if (!bytes) {
        return std::nullopt;
    }
    return HashHex(Fnv1a(*bytes));
}

// The tool's own code: a change to it makes every page stale. Names take part so a renamed
// file counts as a change.
inline std::vector<std::string> ToolSourceNames(const std::filesystem::path& toolDir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(toolDir)) {
        auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline std::optional<std::string> HashToolSources(const std::filesystem::path& toolDir) {
    std::uint64_t hash = FNV_OFFSET;
    for (const auto& name : ToolSourceNames(toolDir)) {
        auto bytes = ReadWholeFile(toolDir / name);
        if (!bytes) {
            return std::nullopt;
        }
        hash = Fnv1a(name, hash);
        hash = Fnv1a(std::string_view("\0", 1), hash);
        hash = Fnv1a(*bytes, hash);
    }
    return HashHex(hash);
}

} // namespace PagesTool
