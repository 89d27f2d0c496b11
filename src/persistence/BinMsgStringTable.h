#pragma once
// The writer's string table and its working memory: a short string met again in one message is written as
// the number of its first appearance. Internal to the codec; the probe and the insert are inline, as the
// writer's loops call them for most items.

#include "persistence/BinMsgWords.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Persistence::BinMsgDetail {

// The writer's bytes. Unlike a store through uint8_t, one through char8_t can change no object of another
// type, so the compiler keeps the cursor and the table's state in registers across the byte stores.
using OutByte = char8_t;

// The bytes of a string of up to 16 in the two words of LoadEnds, and its length; a longer string keeps
// only its length, which no short string matches.
struct ShortKey {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::size_t size = 0;

    static ShortKey Of(std::string_view s) {
        if (s.empty() || s.size() > 16) {
            return {0, 0, s.size()};
        }
        Ends ends = LoadEnds(s.data(), s.size());
        return {ends.a, ends.b, s.size()};
    }
    bool Matches(Ends ends, std::size_t n) const { return ((a ^ ends.a) | (b ^ ends.b) | (size ^ n)) == 0; }
};

// The writer's working memory, one per thread and reused by every call: a message is built in `bytes`
// (never zeroed: every byte is written before it is read) and copied out at its exact size, and the
// string table's arrays stay, so once a thread has written a message of some size a call of that size
// allocates only the vector it returns. Encode calls no code of its caller's, so a thread runs one at a time.
struct Scratch {
    static constexpr std::size_t KEPT_BYTES = std::size_t{1} << 20; // more is freed after the call
    static constexpr std::size_t KEPT_SLOTS = 8192;

    std::unique_ptr<OutByte[]> bytes;
    std::size_t byteCapacity = 0;
    std::unique_ptr<std::uint32_t[]> slots;
    std::unique_ptr<const std::string*[]> entries; // half as many as the slots
    std::unique_ptr<ShortKey[]> keys;              // as many as the entries
    std::size_t slotCapacity = 0;

    void Trim() {
        if (byteCapacity > KEPT_BYTES) {
            bytes.reset();
            byteCapacity = 0;
        }
        if (slotCapacity > KEPT_SLOTS) {
            slots.reset();
            entries.reset();
            keys.reset();
            slotCapacity = 0;
        }
    }
};

// Open addressing with linear probing. A slot of four bytes holds the top bits of the string's hash and its
// number + 1 (0: empty), so a probe that misses reads no string; the entries, by number, point at the strings
// of the value being written (it stays unchanged meanwhile). Beside each entry, its ShortKey: a probe for a
// word that was met before compares two words held in the table instead of following the entry to the
// string's bytes, which made a repeated word cost more than a new one. Sized from the caller's estimate, so that most
// messages never grow it.
class StringTable {
public:
    struct Probe {
        int number;       // the string's number, or -1
        std::size_t slot; // where Insert puts it when it is new
    };
    // Numbers + 1 take the low 17 bits (the table holds at most 65536 strings), the hash's top bits the rest.
    static constexpr std::uint32_t NUMBER_BITS = 0x1FFFF;
    static constexpr std::size_t MIN_SLOTS = 16;
    static constexpr std::size_t MAX_INITIAL_SLOTS = 8192;

    StringTable(Scratch& scratch, std::size_t estimateSize);
    ~StringTable();
    StringTable(const StringTable&) = delete;
    StringTable& operator=(const StringTable&) = delete;

    Probe Find(std::string_view s, std::uint32_t hash) const { return Find(_slots, _entries, _mask, s, hash); }
    static Probe Find(const std::uint32_t* slots, const std::string* const* entries, std::size_t mask,
                      std::string_view s, std::uint32_t hash);
    // The probe itself: the first entry under `hash` that `accept` takes (given its number), else the empty
    // slot that ends the search. Every search of the table goes through here.
    template <class Accept>
    [[gnu::always_inline]] static Probe FindWith(const std::uint32_t* slots, std::size_t mask, std::uint32_t hash,
                                                 Accept&& accept) {
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            std::uint32_t slot = slots[i];
            if (slot == 0) {
                return {-1, i};
            }
            if (((slot ^ hash) & ~NUMBER_BITS) == 0) {
                std::uint32_t number = (slot & NUMBER_BITS) - 1;
                if (accept(number)) {
                    return {static_cast<int>(number), i};
                }
            }
        }
    }
    // Enters `s` under the next number (the count so far) at the slot of a Find that missed.
    void Insert(const std::string& s, std::uint32_t hash, std::size_t slot);
    std::uint32_t Count() const { return _count; }
    std::size_t EntriesLeft() const { return (_mask + 1) / 2 - _count; } // before it grows
    void Grow();

    // For a loop that keeps the table's state in locals (the writer's run of common items): the arrays, and
    // the count it hands back after entering strings itself at slots that Find gave.
    std::uint32_t* Slots() const { return _slots; }
    const std::string** Entries() const { return _entries; }
    ShortKey* Keys() const { return _keys; }
    std::size_t Mask() const { return _mask; }
    void SetCount(std::uint32_t count) { _count = count; }

private:
    static bool Same(const std::string& entry, std::string_view s);
    void Allocate(std::size_t slots);

    Scratch& _scratch;
    std::uint32_t* _slots = nullptr;
    const std::string** _entries = nullptr; // by number; room for half the slots: the table grows before
    ShortKey* _keys = nullptr;              // by number, as the entries
    std::size_t _mask = 0;
    std::uint32_t _count = 0;
};

inline StringTable::Probe StringTable::Find(const std::uint32_t* slots, const std::string* const* entries,
                                            std::size_t mask, std::string_view s, std::uint32_t hash) {
    return FindWith(slots, mask, hash, [&](std::uint32_t number) { return Same(*entries[number], s); });
}

inline void StringTable::Insert(const std::string& s, std::uint32_t hash, std::size_t slot) {
    if ((_count + 1) * 2 > _mask + 1) {
        Grow();
        slot = Find(s, hash).slot;
    }
    _entries[_count] = &s;
    _keys[_count] = ShortKey::Of(s);
    _slots[slot] = (hash & ~NUMBER_BITS) | (_count + 1);
    ++_count;
}

} // namespace Persistence::BinMsgDetail
