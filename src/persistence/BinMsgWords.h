#pragma once
// Word-at-a-time reads of the short strings the message format is full of (keys and words): the ASCII test
// and the string table's hash, shared by the writer, its string table and the reader. Internal to the codec.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace Persistence::BinMsgDetail {

// A date is whole seconds since this moment, in four bytes.
constexpr std::chrono::sys_seconds EPOCH_1980{std::chrono::seconds(315532800)};
constexpr std::int64_t MAX_DATE_SECONDS = 0xFFFFFFFFll;

constexpr std::uint64_t HIGH_BITS = 0x8080808080808080ull;

inline std::uint64_t Load64(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

inline std::uint64_t Load32(const char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline std::uint64_t Byte(const char* p, std::size_t i) {
    return static_cast<unsigned char>(p[i]);
}

// Two words that together hold every byte of a string of 1 to 16 bytes (overlapping where shorter).
struct Ends {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
};

inline Ends LoadEnds(const char* p, std::size_t n) {
    if (n >= 8) {
        return {Load64(p), Load64(p + n - 8)};
    }
    if (n >= 4) {
        return {Load32(p), Load32(p + n - 4)};
    }
    return {Byte(p, 0) << 16 | Byte(p, n >> 1) << 8 | Byte(p, n - 1), 0};
}

inline bool IsAscii(std::string_view s) {
    const char* p = s.data();
    std::size_t n = s.size();
    if (n == 0) {
        return true;
    }
    if (n <= 16) {
        Ends ends = LoadEnds(p, n);
        return ((ends.a | ends.b) & HIGH_BITS) == 0;
    }
    std::uint64_t bits = 0;
    for (; n > 8; p += 8, n -= 8) {
        bits |= Load64(p);
    }
    return ((bits | Load64(p + n - 8)) & HIGH_BITS) == 0;
}

inline std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
    unsigned __int128 r = static_cast<unsigned __int128>(a) * b;
    return static_cast<std::uint64_t>(r) ^ static_cast<std::uint64_t>(r >> 64);
}

constexpr std::uint64_t HASH_SEED = 0x9E3779B97F4A7C15ull;

inline std::uint32_t FinishHash(Ends ends, std::uint64_t seed) {
    std::uint64_t h = Mix(ends.a ^ 0xE7037ED1A0B428DBull, ends.b ^ seed);
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

// A string of 0 to 16 bytes, from LoadEnds.
inline std::uint32_t HashShort(Ends ends, std::size_t n) {
    return FinishHash(ends, HASH_SEED ^ n);
}

// The string table's hash: one multiply for up to 16 bytes, one more per further 16.
inline std::uint32_t Hash(std::string_view s) {
    const char* p = s.data();
    std::size_t n = s.size();
    if (n <= 16) {
        return HashShort(n == 0 ? Ends{} : LoadEnds(p, n), n);
    }
    std::uint64_t seed = HASH_SEED ^ n;
    const char* end = p + n;
    for (; n > 16; p += 16, n -= 16) {
        seed = Mix(Load64(p) ^ 0xA0761D6478BD642Full, Load64(p + 8) ^ seed);
    }
    // The last sixteen bytes are always inside the string, even when fewer than that are left.
    return FinishHash({Load64(end - 16), Load64(end - 8)}, seed);
}

} // namespace Persistence::BinMsgDetail
