/*
 * Converts a Value tree to a compact tagged byte message and back. Encode runs a Writer over
 * per-thread scratch memory; Decode walks the bytes with a checked cursor and recursion through
 * Get. A value starts with a tag byte, which for strings, lists, tables and arrays also carries
 * the start of the count. Both directions number short strings and records in the same order, so
 * that a repeat can be sent as a number; a change to one side's numbering must be made on the
 * other too. Format errors are thrown as BinMsgError, which Decode turns into an error text.
 */
#include "persistence/BinMsg.h"
#include "persistence/Utf8.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

// Index: helpers | string table | writer | reader | entry points

namespace Persistence {
namespace {

using Kind = Value::Kind;

// ---- helpers --------------------------------------------------------------------------------------------

constexpr std::chrono::sys_seconds EPOCH_1980{std::chrono::seconds(315532800)};
// The largest number of seconds that fits the four bytes of a date.
constexpr std::int64_t MAX_DATE_SECONDS = 0xFFFFFFFFll;

// The top bit of each of eight bytes. An ASCII byte has it clear, so one AND tests a whole word.
constexpr std::uint64_t HIGH_BITS = 0x8080808080808080ull;

// Copies with memcpy because the text may start at an address that is not a multiple of eight. The
// word follows the machine's byte order, which does no harm: it is used for hashing, testing and
// copying text, not as a number in the message.
std::uint64_t Load64(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// Widened to 64 bits to fit a word of Ends; the upper half stays zero.
std::uint64_t Load32(const char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

std::uint64_t Byte(const char* p, std::size_t i) {
    return static_cast<unsigned char>(p[i]);
}

// Two words that together hold every byte of a string of 1 to 16 bytes (overlapping where shorter).
struct Ends {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
};

// The length must be at least 1. Eleven bytes give words at 0 and 3, and six bytes give half words
// at 0 and 2. For one to three bytes the first, middle and last are packed into `a`, so "ab" gives
// a, b, b. The length itself is not in the words; users mix it into the hash or compare it
// separately.
Ends LoadEnds(const char* p, std::size_t n) {
    if (n >= 8) {
        return {Load64(p), Load64(p + n - 8)};
    }
    if (n >= 4) {
        return {Load32(p), Load32(p + n - 4)};
    }
    return {Byte(p, 0) << 16 | Byte(p, n >> 1) << 8 | Byte(p, n - 1), 0};
}

bool IsAscii(std::string_view s) {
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
    // The last eight bytes overlap what the loop has read unless exactly eight are left. For 20
    // bytes the loop reads at 0 and 8, and this load covers 12 to 19.
    return ((bits | Load64(p + n - 8)) & HIGH_BITS) == 0;
}

// Folds the full 128-bit product into 64 bits, so that the high half of the multiplication also
// affects the result.
std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
    unsigned __int128 r = static_cast<unsigned __int128>(a) * b;
    return static_cast<std::uint64_t>(r) ^ static_cast<std::uint64_t>(r >> 64);
}

constexpr std::uint64_t HASH_SEED = 0x9E3779B97F4A7C15ull;

// The 32-bit result serves two ends in the table: its low bits choose the slot, and its top 15
// bits are stored there for comparison.
std::uint32_t FinishHash(Ends ends, std::uint64_t seed) {
    std::uint64_t h = Mix(ends.a ^ 0xE7037ED1A0B428DBull, ends.b ^ seed);
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

// A string of 0 to 16 bytes, from LoadEnds.
std::uint32_t HashShort(Ends ends, std::size_t n) {
    // The length is mixed in because strings of different length can load the same words, as "a"
    // and "aa" do.
    return FinishHash(ends, HASH_SEED ^ n);
}

// The string table's hash: one multiply for up to 16 bytes, one more per further 16.
std::uint32_t Hash(std::string_view s) {
    const char* p = s.data();
    std::size_t n = s.size();
    if (n <= 16) {
        return HashShort(n == 0 ? Ends{} : LoadEnds(p, n), n);
    }
    std::uint64_t seed = HASH_SEED ^ n;
    const char* end = p + n;
    // Leaves 1 to 16 bytes for the last step. Forty bytes take two rounds, at 0 and 16, and the
    // final words then cover 24 to 39.
    for (; n > 16; p += 16, n -= 16) {
        seed = Mix(Load64(p) ^ 0xA0761D6478BD642Full, Load64(p + 8) ^ seed);
    }
    // The last sixteen bytes are always inside the string, even when fewer than that are left.
    return FinishHash({Load64(end - 16), Load64(end - 8)}, seed);
}

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Reads one code point of UTF-8 (surrogate halves allowed in their three-byte form) as one or two UTF-16
// code units; an invalid byte reads as U+FFFD.
int NextUnits(const unsigned char*& p, const unsigned char* end, char16_t units[2]) {
    unsigned char b = *p;
    std::size_t left = static_cast<std::size_t>(end - p);
    if (b < 0x80) {
        units[0] = b;
        p += 1;
        return 1;
    }
    // C0 and C1 are not accepted as leads: they would spell an ASCII character in two bytes.
    if (b >= 0xC2 && b <= 0xDF && left >= 2 && IsContinuation(p[1])) {
        units[0] = static_cast<char16_t>(((b & 0x1F) << 6) | (p[1] & 0x3F));
        p += 2;
        return 1;
    }
    // The extra tests on E0, and on F0 and F4 below, refuse overlong forms and code points above
    // U+10FFFF. ED has no such test, which is what lets surrogate halves through.
    if (b >= 0xE0 && b <= 0xEF && left >= 3 && IsContinuation(p[1]) && IsContinuation(p[2]) &&
        !(b == 0xE0 && p[1] < 0xA0)) {
        units[0] = static_cast<char16_t>(((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
        p += 3;
        return 1;
    }
    if (b >= 0xF0 && b <= 0xF4 && left >= 4 && IsContinuation(p[1]) && IsContinuation(p[2]) && IsContinuation(p[3]) &&
        !(b == 0xF0 && p[1] < 0x90) && !(b == 0xF4 && p[1] > 0x8F)) {
        std::uint32_t cp = ((b & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
        // U+1F600 leaves 0xF600 here, which splits into 0xD83D and 0xDE00.
        cp -= 0x10000;
        units[0] = static_cast<char16_t>(0xD800 + (cp >> 10));
        units[1] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        p += 4;
        return 2;
    }
    // Steps over a single byte, so reading picks up again at the next byte that can start a
    // character.
    units[0] = 0xFFFD;
    p += 1;
    return 1;
}

// The count a message stores for a non-ASCII string. It uses the same NextUnits as the loop that
// writes the text, so the two agree on invalid bytes as well.
std::int64_t Utf16Length(std::string_view s) {
    auto* p = reinterpret_cast<const unsigned char*>(s.data());
    auto* end = p + s.size();
    std::int64_t count = 0;
    char16_t units[2];
    while (p < end) {
        count += NextUnits(p, end, units);
    }
    return count;
}

// UTF-16 code units to UTF-8; a pair of surrogate halves joins into one code point, a lone half keeps its
// three-byte form.
class Utf8Builder {
public:
    explicit Utf8Builder(std::size_t reserve) { _out.reserve(reserve); }
    // A high half waits in `_pending` until the next unit shows whether it has a partner. 0xD83D
    // followed by 0xDE00 comes out as U+1F600. A high half followed by something else is written
    // alone first, and the new unit is then handled as usual.
    void Unit(char16_t u) {
        if (_pending) {
            char16_t high = _pending;
            _pending = 0;
            if (u >= 0xDC00 && u <= 0xDFFF) {
                AppendUtf8(_out, 0x10000 + ((high - 0xD800u) << 10) + (u - 0xDC00u));
                return;
            }
            AppendUtf8(_out, high);
        }
        if (u >= 0xD800 && u <= 0xDBFF) {
            _pending = u;
            return;
        }
        AppendUtf8(_out, u);
    }
    // Writes out a high half left over at the end of the text. The text is moved out, so a builder
    // makes one string.
    std::string Finish() {
        if (_pending) {
            AppendUtf8(_out, _pending);
            _pending = 0;
        }
        return std::move(_out);
    }

private:
    std::string _out;
    char16_t _pending = 0;
};

std::uint8_t FloatChannel(float c) {
    // Out-of-range channels clamp instead of wrapping around (1.2 would otherwise come back as 0.2).
    float scaled = c * 255.0f;
    // Written as a negation so that NaN also lands on 0; converting it to a byte below would be
    // undefined.
    if (!(scaled > 0)) {
        return 0;
    }
    // The fraction is cut off, not rounded: 0.5 scales to 127.5 and is stored as 127.
    return scaled >= 255.0f ? 255 : static_cast<std::uint8_t>(scaled);
}

// ---- string table ---------------------------------------------------------------------------------------

// The writer's bytes. Unlike a store through uint8_t, one through char8_t can change no object of another
// type, so the compiler keeps the cursor and the table's state in registers across the byte stores.
using OutByte = char8_t;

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
    std::size_t slotCapacity = 0;

    // Slots and entries are freed together, since one capacity describes both. The zero capacities
    // make the next Writer allocate again.
    void Trim() {
        if (byteCapacity > KEPT_BYTES) {
            bytes.reset();
            byteCapacity = 0;
        }
        if (slotCapacity > KEPT_SLOTS) {
            slots.reset();
            entries.reset();
            slotCapacity = 0;
        }
    }
};

// Open addressing with linear probing. A slot of four bytes holds the top bits of the string's hash and its
// number + 1 (0: empty), so a probe that misses reads no string; the entries, by number, point at the strings
// of the value being written (it stays unchanged meanwhile). Sized from the caller's estimate, so that most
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
        // The search ends because the table is at most half full, so there is an empty slot to
        // stop at. The mask wraps it from the last slot to the first.
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            std::uint32_t slot = slots[i];
            if (slot == 0) {
                return {-1, i};
            }
            // The XOR leaves zeros where the top 15 bits of the two hashes agree. Such a slot is
            // still just a candidate, which `accept` settles by looking at the string.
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

private:
    friend class Writer; // a run of common items keeps the table's state in locals

    static bool Same(const std::string& entry, std::string_view s);
    void Allocate(std::size_t slots);

    Scratch& _scratch;
    std::uint32_t* _slots = nullptr;
    const std::string** _entries = nullptr; // by number; room for half the slots: the table grows before
    std::size_t _mask = 0;
    std::uint32_t _count = 0;
};

StringTable::StringTable(Scratch& scratch, std::size_t estimateSize) : _scratch(scratch) {
    // Slots for one new string per eight bytes of the estimate: keys and words with their headers take about
    // ten or more, so the table rarely grows, and a smaller table stays in cache (it grows at half full).
    std::size_t wanted = std::bit_ceil(std::max<std::size_t>(estimateSize / 8, 1));
    // An estimate of 1000 gives 125, rounded up to 128 slots, which hold 64 strings before the
    // first growth.
    std::size_t size = std::clamp(wanted, MIN_SLOTS, MAX_INITIAL_SLOTS);
    // A bigger array from an earlier message is used as it is, with the mask limiting this message
    // to its first `size` slots.
    if (_scratch.slotCapacity < size) {
        Allocate(size);
    }
    _slots = _scratch.slots.get();
    _entries = _scratch.entries.get();
    _mask = size - 1;
}

StringTable::~StringTable() {
    // Left empty for the next message: clearing here keeps the stores off the start of the next call, whose
    // first probes would otherwise wait for them.
    std::fill_n(_slots, _mask + 1, 0u);
}

// Replaces the arrays in Scratch. Pointers to the old ones are dead afterwards, so the caller has
// to take them again. The slots come zeroed; the entries do not, as they are read only after being
// written.
void StringTable::Allocate(std::size_t slots) {
    _scratch.slots = std::make_unique<std::uint32_t[]>(slots); // empty
    _scratch.entries = std::make_unique_for_overwrite<const std::string*[]>(slots / 2);
    _scratch.slotCapacity = slots;
}

inline StringTable::Probe StringTable::Find(const std::uint32_t* slots, const std::string* const* entries,
                                            std::size_t mask, std::string_view s, std::uint32_t hash) {
    return FindWith(slots, mask, hash, [&](std::uint32_t number) { return Same(*entries[number], s); });
}

// Out of line, so that the loops that call Find keep their state in registers.
[[gnu::noinline]] bool StringTable::Same(const std::string& entry, std::string_view s) {
    return entry == s;
}

inline void StringTable::Insert(const std::string& s, std::uint32_t hash, std::size_t slot) {
    // Grows before the table would be more than half full: with 16 slots the eighth string still
    // fits and the ninth doubles them. The slot found earlier belongs to the old layout, so it is
    // looked up again.
    if ((_count + 1) * 2 > _mask + 1) {
        Grow();
        slot = Find(s, hash).slot;
    }
    _entries[_count] = &s;
    _slots[slot] = (hash & ~NUMBER_BITS) | (_count + 1);
    ++_count;
}

void StringTable::Grow() {
    // Twice the slots (in place when an earlier message left the room: past the mask every slot is empty),
    // and every slot is placed again from its entry's hash.
    std::size_t size = (_mask + 1) * 2;
    if (_scratch.slotCapacity >= size) {
        std::fill_n(_slots, _mask + 1, 0u);
    } else {
        // Kept alive until it is copied, because Allocate drops the old entries. The slots need no
        // copy; they are rebuilt from the strings' hashes.
        auto keepEntries = std::move(_scratch.entries);
        Allocate(size);
        _slots = _scratch.slots.get();
        _entries = _scratch.entries.get();
        std::copy_n(keepEntries.get(), _count, _entries);
    }
    _mask = size - 1;
    for (std::uint32_t number = 0; number < _count; ++number) {
        std::uint32_t h = Hash(*_entries[number]);
        std::size_t i = FindWith(_slots, _mask, h, [](std::uint32_t) { return false; }).slot; // all are distinct
        _slots[i] = (h & ~NUMBER_BITS) | (number + 1);
    }
}

// ---- writer ---------------------------------------------------------------------------------------------

class Writer {
public:
    static constexpr int HEADER_SIZE = BinMsg::HEADER_SIZE;
    static constexpr int MAX_DEPTH = BinMsg::MAX_DEPTH;
    static constexpr std::int64_t MAX_COUNT = BinMsg::MAX_COUNT;
    static constexpr int MAX_STRINGS = BinMsg::MAX_STRINGS;
    static constexpr int MAX_SHORT_STRING = BinMsg::MAX_SHORT_STRING;

    Writer(Scratch& scratch, std::size_t estimate);
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Add(const Value& o);
    std::vector<std::uint8_t> Finish();

private:
    void Add(std::int32_t v);
    void Add(std::uint32_t v);
    void Add(const DateTime& v);
    void Add(const Platform::Color& v);
    void AddItem(const Value& o); // Add, with strings (most items) first
    void AddItems(const std::vector<Value>& items);
    class Run;
    std::size_t RunCapacity() const;
    bool MakeRoom(std::size_t items); // false when the table may take no more strings
    void Add(const std::string& s);
    // The table keeps pointers to the strings it is given: a view or a literal would make a temporary.
    void Add(std::string_view) = delete;
    void Add(const char*) = delete;
    void AddString(const std::string& s);                          // what Add(string) leaves to the general path
    void AddAsciiString(const std::string& s, std::uint32_t hash); // 1 to 255 ASCII bytes
    void AddStringReference(int n);
    void Add(const List& list);
    void Add(const Table& table);
    void Add(const Stack& stack);
    void Add(const Queue& queue);
    void Add(const RecordPtr& record);
    void AddArray(const Array& array);
    void AddValue(float v);
    void AddCount(int code, std::int64_t osize, std::int64_t count);
    void AddType(const ElementType* t);
    void IncreaseDataSize(std::size_t requiredBytes);
    // Room must be asked for before the Put calls, which write without a check. The call may move
    // the buffer, so a pointer into the message taken earlier is no longer good after it.
    void Reserve(std::size_t bytes) {
        if (static_cast<std::size_t>(_outEnd - _out) < bytes) {
            IncreaseDataSize(bytes);
        }
    }
    void Put(std::uint8_t b) { *_out++ = OutByte{b}; }
    void Put16(std::uint16_t v);
    void Put32(std::uint32_t v);
    void Put64(std::uint64_t v);
    void Enter();
    void Leave() { --_depth; }

    Scratch& _scratch;
    OutByte* _begin;  // the message, in _scratch.bytes
    OutByte* _out;    // the next byte
    OutByte* _outEnd; // the end of _scratch.bytes
    StringTable _table;
    int _depth = 0;
    // The number the next finished record gets.
    int _objectCounter = 0;
    std::unique_ptr<std::unordered_map<const Record*, int>> _usedObjects; // made by the first record
    std::vector<const Record*> _writing; // records whose fields are being written (cycle guard; at most MAX_DEPTH)
};

Writer::Writer(Scratch& scratch, std::size_t estimate) : _scratch(scratch), _table(scratch, estimate) {
    // At least 512 bytes, and otherwise 256 more than the estimate, so that a message slightly
    // above it need not grow the buffer.
    std::size_t wanted = estimate <= 256 ? 512 : estimate + 256;
    if (_scratch.byteCapacity < wanted) {
        _scratch.bytes = std::make_unique_for_overwrite<OutByte[]>(wanted);
        _scratch.byteCapacity = wanted;
    }
    _begin = _scratch.bytes.get();
    // The header is left open here and filled in by Finish, once the counts are known.
    _out = _begin + HEADER_SIZE;
    _outEnd = _begin + _scratch.byteCapacity;
}

std::vector<std::uint8_t> Writer::Finish() {
    // The high byte of each count is stored as a size hint. With 300 strings the byte is 1, and
    // the reader makes room for 1 * 256 + 256 = 512. The cap keeps a count of 65536 from turning
    // into a zero byte.
    _begin[0] = static_cast<OutByte>(std::min<std::uint32_t>(_table.Count(), 65535) >> 8);
    _begin[1] = static_cast<OutByte>(std::min(_objectCounter, 65535) >> 8);
    std::fill(_begin + 2, _begin + HEADER_SIZE, OutByte{0});
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(_begin);
    return std::vector<std::uint8_t>(bytes, bytes + (_out - _begin));
}

void Writer::IncreaseDataSize(std::size_t requiredBytes) {
    std::size_t used = static_cast<std::size_t>(_out - _begin);
    // At least doubling keeps the total copying in proportion to the message size; a single large
    // request is met even where doubling falls short.
    std::size_t size = std::max(_scratch.byteCapacity * 2, used + requiredBytes);
    auto bytes = std::make_unique_for_overwrite<OutByte[]>(size);
    std::memcpy(bytes.get(), _begin, used);
    _scratch.bytes = std::move(bytes);
    _scratch.byteCapacity = size;
    _begin = _scratch.bytes.get();
    _out = _begin + used;
    _outEnd = _begin + size;
}

// Fixed-size numbers go out lowest byte first whatever the machine's order, and GetUShort, GetUInt
// and GetULong read them back that way. The counts written by AddCount go the other way, highest
// byte first.
void Writer::Put16(std::uint16_t v) {
    _out[0] = static_cast<std::uint8_t>(v);
    _out[1] = static_cast<std::uint8_t>(v >> 8);
    _out += 2;
}

void Writer::Put32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        _out[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    _out += 4;
}

void Writer::Put64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
        _out[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    _out += 8;
}

void Writer::AddValue(float v) {
    Put32(std::bit_cast<std::uint32_t>(v));
}

void Writer::Enter() {
    // Bounds the recursion through nested containers and records. The limit is the reader's own,
    // so a message that passes here is not refused there for its depth.
    if (++_depth > MAX_DEPTH) {
        --_depth;
        throw BinMsgError("values nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
    }
}

// Dispatches on the kind: a case writes its tag and then a fixed-size payload, or hands over to
// the function for that type. A Reserve must cover tag and payload together, such as 13 for a
// Vector3: 1 + 3 * 4.
void Writer::Add(const Value& o) {
    const auto& v = o.Raw();
    switch (o.GetKind()) {
    case Kind::Null:
        Reserve(1);
        Put(0);
        return;
    case Kind::Bool:
        Reserve(1);
        // The value is in the tag itself, so a bool takes one byte.
        Put(std::get<bool>(v) ? 1 : 2);
        return;
    case Kind::Byte:
        Reserve(2);
        Put(3);
        Put(std::get<std::uint8_t>(v));
        return;
    case Kind::Char:
        Reserve(3);
        Put(4);
        Put16(std::get<char16_t>(v));
        return;
    case Kind::Int16:
        Reserve(3);
        Put(5);
        Put16(static_cast<std::uint16_t>(std::get<std::int16_t>(v)));
        return;
    case Kind::UInt16:
        Reserve(3);
        Put(6);
        Put16(std::get<std::uint16_t>(v));
        return;
    case Kind::Int32:
        Add(std::get<std::int32_t>(v));
        return;
    case Kind::UInt32:
        Add(std::get<std::uint32_t>(v));
        return;
    case Kind::Int64:
        Reserve(9);
        Put(12);
        Put64(static_cast<std::uint64_t>(std::get<std::int64_t>(v)));
        return;
    case Kind::UInt64:
        Reserve(9);
        Put(13);
        Put64(std::get<std::uint64_t>(v));
        return;
    case Kind::Float32:
        Reserve(5);
        Put(14);
        AddValue(std::get<float>(v));
        return;
    case Kind::Float64:
        Reserve(9);
        Put(15);
        Put64(std::bit_cast<std::uint64_t>(std::get<double>(v)));
        return;
    case Kind::DateTime:
        Add(std::get<DateTime>(v));
        return;
    case Kind::Vector2: {
        auto& p = std::get<Platform::Vector2>(v);
        Reserve(9);
        Put(17);
        AddValue(p.x);
        AddValue(p.y);
        return;
    }
    case Kind::Vector3: {
        auto& p = std::get<Platform::Vector3>(v);
        Reserve(13);
        Put(18);
        AddValue(p.x);
        AddValue(p.y);
        AddValue(p.z);
        return;
    }
    case Kind::Vector4: {
        auto& p = std::get<Vector4>(v);
        Reserve(17);
        Put(19);
        AddValue(p.x);
        AddValue(p.y);
        AddValue(p.z);
        AddValue(p.w);
        return;
    }
    case Kind::FloatColor:
        Add(std::get<Platform::Color>(v));
        return;
    case Kind::ByteColor: {
        auto& c = std::get<Color32>(v);
        Reserve(5);
        Put(21);
        Put(c.r);
        Put(c.g);
        Put(c.b);
        Put(c.a);
        return;
    }
    case Kind::Rect: {
        auto& r = std::get<Rect>(v);
        Reserve(17);
        Put(22);
        AddValue(r.x);
        AddValue(r.y);
        AddValue(r.width);
        AddValue(r.height);
        return;
    }
    case Kind::Quaternion: {
        auto& q = std::get<Platform::Quaternion>(v);
        Reserve(18);
        // Tag 23 is shared with Box; the second byte tells them apart, 1 here and 0 there.
        Put(23);
        Put(1);
        AddValue(q.x);
        AddValue(q.y);
        AddValue(q.z);
        AddValue(q.w);
        return;
    }
    case Kind::Box: {
        auto& b = std::get<Bounds>(v);
        Reserve(26);
        Put(23);
        Put(0);
        AddValue(b.center.x);
        AddValue(b.center.y);
        AddValue(b.center.z);
        AddValue(b.size.x);
        AddValue(b.size.y);
        AddValue(b.size.z);
        return;
    }
    case Kind::String:
        Add(std::get<std::string>(v));
        return;
    case Kind::List:
        Add(std::get<List>(v));
        return;
    case Kind::Table:
        Add(std::get<Table>(v));
        return;
    case Kind::Stack:
        Add(std::get<Stack>(v));
        return;
    case Kind::Queue:
        Add(std::get<Queue>(v));
        return;
    case Kind::Array:
        AddArray(*o.As<Array>());
        return;
    case Kind::Record:
        Add(std::get<RecordPtr>(v));
        return;
    }
}

// Picks the shortest of three forms: 200 is tag 7 and one byte, -1 is tag 8 and two bytes, 70000
// is tag 9 and four bytes. The reader gives an int32 for all three, so the width carries no
// meaning. Run::TakeInt writes the same bytes and must be changed together with this.
void Writer::Add(std::int32_t v) {
    Reserve(5);
    if (v >= 0 && v <= 255) {
        Put(7);
        Put(static_cast<std::uint8_t>(v));
    } else if (v >= -32768 && v <= 32767) {
        Put(8);
        Put16(static_cast<std::uint16_t>(v));
    } else {
        Put(9);
        Put32(static_cast<std::uint32_t>(v));
    }
}

// Two widths under tags of their own, which keep the value unsigned when it is read back: 10 for
// up to 65535 and 11 above that.
void Writer::Add(std::uint32_t v) {
    Reserve(5);
    if (v <= 65535) {
        Put(10);
        Put16(static_cast<std::uint16_t>(v));
    } else {
        Put(11);
        Put32(v);
    }
}

void Writer::Add(const DateTime& v) {
    // Whole seconds, truncated toward zero; a date outside what four bytes hold clamps to the nearest end
    // instead of wrapping around to an unrelated date.
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(v.time - EPOCH_1980).count();
    Reserve(5);
    Put(16);
    Put32(static_cast<std::uint32_t>(std::clamp<std::int64_t>(seconds, 0, MAX_DATE_SECONDS)));
}

void Writer::Add(const Platform::Color& v) {
    Reserve(5);
    Put(20);
    Put(FloatChannel(v.r));
    Put(FloatChannel(v.g));
    Put(FloatChannel(v.b));
    Put(FloatChannel(v.a));
}

// Packs the count into the low five bits of the tag and up to three more bytes. A list of 300
// starts with 128 + 16 + 1 = 145 and then 44, which GetCount reads as 1 * 256 + 44. `osize` is the
// bytes to set aside per item; the 5 on top covers the longest count and a kind byte after it.
void Writer::AddCount(int code, std::int64_t osize, std::int64_t count) {
    if (count > MAX_COUNT) {
        throw BinMsgError("a count of " + std::to_string(count) + " is above the format's limit");
    }
    Reserve(static_cast<std::size_t>(osize * count + 5));
    auto n = static_cast<std::uint32_t>(count);
    if (count <= 15) {
        Put(static_cast<std::uint8_t>(code + n));
    } else if (count <= 2046) {
        Put(static_cast<std::uint8_t>(code + 16 + (n >> 8)));
        Put(static_cast<std::uint8_t>(n));
    } else if (count <= 262143) {
        Put(static_cast<std::uint8_t>(code + 24 + (n >> 16)));
        Put(static_cast<std::uint8_t>(n >> 8));
        Put(static_cast<std::uint8_t>(n));
    } else {
        // The values 28 to 31 are left for this form, so two bits of the count go into the tag and
        // 24 follow it.
        Put(static_cast<std::uint8_t>(code + 28 + (n >> 24)));
        Put(static_cast<std::uint8_t>(n >> 16));
        Put(static_cast<std::uint8_t>(n >> 8));
        Put(static_cast<std::uint8_t>(n));
    }
}
inline void Writer::Add(const std::string& s) {
    std::size_t size = s.size();
    // For an empty string `size - 1` wraps to the largest value, so the test fails and LoadEnds is
    // not called with a length of 0.
    if (size - 1 < 16) {
        // Keys and words: the two loads that hash the string also tell whether it is ASCII.
        Ends ends = LoadEnds(s.data(), size);
        if (((ends.a | ends.b) & HIGH_BITS) == 0) {
            AddAsciiString(s, HashShort(ends, size));
            return;
        }
    }
    AddString(s);
}

// Length is measured in UTF-16 units, and strings of 1 to MAX_SHORT_STRING units are numbered. The
// reader applies the same range in GetAscii and GetUnicode; if the two sides differed, later
// references would name the wrong strings. An empty string is a bare tag of 32 and gets no number.
void Writer::AddString(const std::string& s) {
    std::size_t size = s.size();
    bool ascii = IsAscii(s);
    std::int64_t units = ascii ? static_cast<std::int64_t>(size) : Utf16Length(s);
    bool shortString = units >= 1 && units <= MAX_SHORT_STRING;
    if (ascii && shortString) {
        AddAsciiString(s, Hash(s));
        return;
    }
    std::uint32_t hash = 0;
    std::size_t slot = 0;
    if (shortString) {
        hash = Hash(s);
        auto probe = _table.Find(s, hash);
        if (probe.number >= 0) {
            AddStringReference(probe.number);
            return;
        }
        slot = probe.slot;
    }
    if (units <= MAX_COUNT) {
        Reserve(static_cast<std::size_t>(3 * units + 5)); // AddCount's own reserve then keeps `header` valid
    }
    // Remembered because the tag is corrected after the count is written: for text that is not
    // ASCII, the XOR with 0x60 turns 32 + n into 64 + n.
    OutByte* header = _out;
    AddCount(32, 3, units);
    if (ascii) {
        std::memcpy(_out, s.data(), size);
        _out += size;
    } else {
        *header ^= 0x60; // ASCII form to UTF-8 form; the length field stays
        auto* p = reinterpret_cast<const unsigned char*>(s.data());
        auto* end = p + size;
        char16_t pair[2];
        // UTF-16 units are encoded one by one, so a character beyond U+FFFF takes two three-byte
        // sequences instead of one of four bytes. GetUnicode reads units the same way, and its
        // builder joins the pair again. Three bytes per unit were reserved above, so the Put calls
        // have room.
        while (p < end) {
            int count = NextUnits(p, end, pair);
            for (int i = 0; i < count; ++i) {
                char16_t u = pair[i];
                if (u < 0x80) {
                    Put(static_cast<std::uint8_t>(u));
                } else if (u < 0x800) {
                    Put(static_cast<std::uint8_t>(0xC0 + (u >> 6)));
                    Put(static_cast<std::uint8_t>(0x80 + (u & 0x3F)));
                } else {
                    Put(static_cast<std::uint8_t>(0xE0 + (u >> 12)));
                    Put(static_cast<std::uint8_t>(0x80 + ((u >> 6) & 0x3F)));
                    Put(static_cast<std::uint8_t>(0x80 + (u & 0x3F)));
                }
            }
        }
    }
    // The string gets its number after its text is written. Once MAX_STRINGS is reached, strings
    // are still written in full but get no number, and the reader's EnterString stops at the same
    // count.
    if (shortString && _table.Count() < MAX_STRINGS) {
        _table.Insert(s, hash, slot);
    }
}

inline void Writer::AddAsciiString(const std::string& s, std::uint32_t hash) {
    auto probe = _table.Find(s, hash);
    if (probe.number >= 0) {
        AddStringReference(probe.number);
        return;
    }
    std::size_t size = s.size();
    // Two bytes of header are enough, since a length of up to 255 fits in one byte after the tag.
    Reserve(size + 2);
    OutByte* out = _out;
    if (size <= 15) {
        *out++ = static_cast<std::uint8_t>(32 + size);
    } else {
        *out++ = 32 + 16;
        *out++ = static_cast<std::uint8_t>(size);
    }
    const char* text = s.data();
    if (size >= 8 && size <= 16) {
        // Two overlapping words instead of a call for the common short string.
        std::uint64_t head = Load64(text);
        std::uint64_t tail = Load64(text + size - 8);
        std::memcpy(out, &head, 8);
        std::memcpy(out + size - 8, &tail, 8);
    } else {
        std::memcpy(out, text, size);
    }
    _out = out + size;
    if (_table.Count() < MAX_STRINGS) {
        _table.Insert(s, hash, probe.slot);
    }
}

// Number 300 is written as 29, 44 and number 2000 as 27, 208, 7. The tags 28 to 31 hold the top
// two bits of a ten-bit number, while 27 is followed by all sixteen bits, low byte first.
void Writer::AddStringReference(int n) {
    Reserve(3);
    if (n <= 1023) {
        Put(static_cast<std::uint8_t>(28 + (n >> 8)));
        Put(static_cast<std::uint8_t>(n));
    } else {
        Put(27);
        Put(static_cast<std::uint8_t>(n));
        Put(static_cast<std::uint8_t>(n >> 8));
    }
}

inline void Writer::AddItem(const Value& o) {
    if (const auto* text = o.As<std::string>()) {
        Add(*text);
    } else {
        Add(o);
    }
}

// The common items -- short ASCII strings (most lists are words or keys) and int32 -- with the cursor and the
// string table's state in locals of the loop that writes them, where they stay in registers. Take declines
// any other item (another kind, a longer or non-ASCII string) for the general path. A run takes at most
// RunCapacity() items: up to there, neither the buffer nor the table can run out.
class Writer::Run {
public:
    static constexpr std::size_t LONGEST = 2 + 16; // a two-byte header and sixteen bytes; an int32 takes 5

    explicit Run(Writer& writer)
        : _writer(writer), _out(writer._out), _slots(writer._table._slots), _entries(writer._table._entries),
          _mask(writer._table._mask), _count(writer._table._count) {}
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    // Hands the cursor and the count back. Until then the writer's own fields are out of date.
    ~Run() {
        _writer._out = _out;
        _writer._table._count = _count;
    }

    // False means that nothing was written and the item is still to be done.
    [[gnu::always_inline]] bool Take(const Value& item) {
        if (const auto* text = item.As<std::string>()) {
            return TakeString(*text);
        }
        if (const auto* number = item.As<std::int32_t>()) {
            TakeInt(*number);
            return true;
        }
        return false;
    }

private:
    [[gnu::always_inline]] bool TakeString(const std::string& text) {
        std::size_t size = text.size();
        // Also turns the empty string away, whose `size - 1` wraps around.
        if (size - 1 >= 16) {
            return false;
        }
        const char* p = text.data();
        Ends ends = LoadEnds(p, size);
        if (((ends.a | ends.b) & HIGH_BITS) != 0) {
            return false;
        }
        std::uint32_t hash = HashShort(ends, size);
        OutByte* out = _out;
        // The comparison on the two words at hand: the probe makes no call.
        auto probe = StringTable::FindWith(_slots, _mask, hash, [&](std::uint32_t n) {
            const std::string& entry = *_entries[n];
            // The sizes have to match first: "a" and "aa" load the same words, and LoadEnds does
            // not cover an entry longer than 16 bytes.
            if (entry.size() != size) {
                return false;
            }
            Ends known = LoadEnds(entry.data(), size); // every byte of a string of up to 16
            return known.a == ends.a && known.b == ends.b;
        });
        std::size_t i = probe.slot;
        if (probe.number >= 0) {
            // These are the forms of AddStringReference and must stay in step with it.
            auto n = static_cast<std::uint32_t>(probe.number);
            if (n <= 1023) {
                out[0] = static_cast<OutByte>(28 + (n >> 8));
                out[1] = static_cast<OutByte>(n);
                _out = out + 2;
            } else {
                out[0] = 27;
                out[1] = static_cast<OutByte>(n);
                out[2] = static_cast<OutByte>(n >> 8);
                _out = out + 3;
            }
            return true;
        }
        if (size <= 15) {
            *out++ = static_cast<OutByte>(32 + size);
        } else {
            *out++ = 32 + 16;
            *out++ = static_cast<OutByte>(size);
        }
        // The bytes from the words of LoadEnds, overlapping where shorter: no call for a short copy.
        if (size >= 8) {
            std::memcpy(out, &ends.a, 8);
            std::memcpy(out + size - 8, &ends.b, 8);
        } else if (size >= 4) {
            auto head = static_cast<std::uint32_t>(ends.a);
            auto tail = static_cast<std::uint32_t>(ends.b);
            std::memcpy(out, &head, 4);
            std::memcpy(out + size - 4, &tail, 4);
        } else {
            // LoadEnds packed the first byte highest. For lengths of 1 and 2 some of these stores
            // hit the same position, with the same byte.
            out[0] = static_cast<OutByte>(ends.a >> 16);
            out[size >> 1] = static_cast<OutByte>(ends.a >> 8);
            out[size - 1] = static_cast<OutByte>(ends.a);
        }
        _out = out + size;
        // RunCapacity has made sure of the room, so there is no growth check here like the one in
        // Insert. The entry points at the caller's string, which has to stay in place until the
        // message is finished.
        _entries[_count] = &text;
        _slots[i] = (hash & ~StringTable::NUMBER_BITS) | (_count + 1);
        ++_count;
        return true;
    }

    [[gnu::always_inline]] void TakeInt(std::int32_t v) {
        // As Add(std::int32_t).
        OutByte* out = _out;
        auto u = static_cast<std::uint32_t>(v);
        if (v >= 0 && v <= 255) {
            out[0] = 7;
            out[1] = static_cast<OutByte>(u);
            _out = out + 2;
        } else if (v >= -32768 && v <= 32767) {
            out[0] = 8;
            out[1] = static_cast<OutByte>(u);
            out[2] = static_cast<OutByte>(u >> 8);
            _out = out + 3;
        } else {
            out[0] = 9;
            for (int i = 0; i < 4; ++i) {
                out[1 + i] = static_cast<OutByte>(u >> (8 * i));
            }
            _out = out + 5;
        }
    }

    Writer& _writer;
    OutByte* _out;
    std::uint32_t* const _slots;
    const std::string** const _entries;
    const std::size_t _mask;
    std::uint32_t _count;
};

// The number of items that surely fit, at 18 bytes and one new string apiece. With 100 bytes left
// and enough room in the table, a run may take 5.
std::size_t Writer::RunCapacity() const {
    auto room = static_cast<std::size_t>(_outEnd - _out) / Run::LONGEST;
    return std::min(room, _table.EntriesLeft());
}

// Asks for the bytes first and then doubles the table as often as needed. The test on MAX_STRINGS
// comes before the growing, so a full table is not enlarged for strings that would get no number.
bool Writer::MakeRoom(std::size_t items) {
    Reserve(items * Run::LONGEST);
    if (_table.Count() + items > MAX_STRINGS) {
        return false; // a full table: the general path writes what is left
    }
    while (_table.EntriesLeft() < items) {
        _table.Grow();
    }
    return true;
}

void Writer::AddItems(const std::vector<Value>& items) {
    const Value* it = items.data();
    const Value* end = it + items.size();
    // Works in runs. A run ends at its capacity, at the last item or at an item it declines; the
    // declined one goes through AddItem, and the next run starts after it with limits worked out
    // again.
    while (it != end) {
        std::size_t capacity = RunCapacity();
        if (capacity == 0 && MakeRoom(1)) {
            capacity = RunCapacity();
        }
        if (capacity != 0) {
            // This scope has to close before AddItem uses the writer, because the run's destructor
            // brings the writer up to date.
            Run run(*this);
            const Value* stop = it + std::min(capacity, static_cast<std::size_t>(end - it));
            while (it != stop && run.Take(*it)) {
                ++it;
            }
            if (it == stop) {
                continue;
            }
        }
        AddItem(*it); // declined, or a full table
        ++it;
    }
}

void Writer::Add(const List& list) {
    Enter();
    // Two bytes per item is a starting reservation, not a limit: the runs and AddItem see to their
    // own room.
    AddCount(128, 2, static_cast<std::int64_t>(list.size()));
    AddItems(list);
    Leave();
}

// Writes key, value, key, value under a count of pairs. Runs are sized in pairs too, so that a run
// which takes a key also has room for the value.
void Writer::Add(const Table& table) {
    Enter();
    AddCount(192, 6, static_cast<std::int64_t>(table.Size()));
    auto it = table.begin();
    auto end = table.end();
    while (it != end) {
        std::size_t capacity = RunCapacity() / 2; // in pairs
        if (capacity == 0 && MakeRoom(2)) {
            capacity = RunCapacity() / 2;
        }
        // Set when the run wrote the key but declined the value. The general path then writes the
        // value alone; otherwise the key would appear twice and shift what follows.
        bool keyTaken = false;
        if (capacity != 0) {
            Run run(*this);
            auto stop = it + static_cast<std::ptrdiff_t>(std::min(capacity, static_cast<std::size_t>(end - it)));
            for (; it != stop; ++it) {
                if (!run.Take(it->first)) {
                    break;
                }
                if (!run.Take(it->second)) {
                    keyTaken = true;
                    break;
                }
            }
            if (it == stop) {
                continue;
            }
        }
        if (!keyTaken) {
            AddItem(it->first);
        }
        AddItem(it->second);
        ++it;
    }
    Leave();
}

// Shares code 96 with arrays. The byte after the count, 40, tells the reader that this is a stack,
// as 39 does for a queue.
void Writer::Add(const Stack& stack) {
    Enter();
    AddCount(96, 2, static_cast<std::int64_t>(stack.items.size()));
    Reserve(1);
    Put(40);
    AddItems(stack.items);
    Leave();
}

void Writer::Add(const Queue& queue) {
    Enter();
    AddCount(96, 2, static_cast<std::int64_t>(queue.items.size()));
    Reserve(1);
    Put(39);
    AddItems(queue.items);
    Leave();
}

// Writes a record in full the first time and afterwards as tag 24 with its number, so two
// references to one record still share it after reading. Identity goes by pointer, not by
// contents: two separate records with equal fields are both written in full.
void Writer::Add(const RecordPtr& record) {
    if (!record) {
        Reserve(1);
        Put(0);
        return;
    }
    if (!_usedObjects) {
        _usedObjects = std::make_unique<std::unordered_map<const Record*, int>>();
        _usedObjects->reserve(64);
    }
    auto found = _usedObjects->find(record.get());
    if (found != _usedObjects->end()) {
        Reserve(1);
        Put(24);
        Add(static_cast<std::int32_t>(found->second));
        return;
    }
    // A record enters the table only after its fields, so a record reachable from its own fields could
    // never be referenced: refuse the graph instead of recursing for ever.
    if (std::find(_writing.begin(), _writing.end(), record.get()) != _writing.end()) {
        throw BinMsgError("record " + record->type + " refers to itself");
    }
    _writing.push_back(record.get());
    Enter();
    Reserve(1);
    Put(25);
    Add(record->module);
    Add(record->type);
    Add(static_cast<std::int32_t>(record->fields.size()));
    // Field names are ordinary strings to the table, so a second record of the same type can
    // repeat them as short references.
    for (const auto& [name, value] : record->fields) {
        Add(name);
        AddItem(value);
    }
    Leave();
    // The number is given after the fields, as GetObject does. In a message where record A holds
    // record B, B gets 0 and A gets 1.
    _writing.pop_back();
    (*_usedObjects)[record.get()] = _objectCounter++;
}

// Writes an array type from the outside in: 55 + rank for each array level, then the code of the
// innermost type. A one-dimensional array of matrices therefore starts with 56, 57. A null type
// counts as Any.
void Writer::AddType(const ElementType* t) {
    int levels = 0;
    Reserve(1);
    while (t && t->code == TypeCode::Array) {
        if (++levels > MAX_DEPTH || t->rank < 1 || t->rank > 4) {
            throw BinMsgError("an array element type the format cannot hold");
        }
        Put(static_cast<std::uint8_t>(55 + t->rank));
        t = t->element.get();
        Reserve(1);
    }
    static constexpr std::uint8_t CODES[] = {0,  1,  3,  4,  5,  6,  9,  11, 12, 13, 14, 15, 16, 17,
                                             18, 19, 20, 21, 22, 23, 23, 48, 49, 52, 60, 61, 31, 0};
    TypeCode code = t ? t->code : TypeCode::Any;
    Reserve(2);
    // The table is indexed by TypeCode's number, so it must keep the order of that enum.
    Put(CODES[static_cast<int>(code)]);
    if (code == TypeCode::Box) {
        Put(0);
    } else if (code == TypeCode::Quaternion) {
        Put(1);
    } else if (code == TypeCode::Record) {
        Add(t->module);
        Add(t->name);
    }
}

void Writer::AddArray(const Array& array) {
    int rank = array.Rank();
    if (rank < 1 || rank > 4) {
        throw BinMsgError("an array of rank " + std::to_string(rank) + " cannot be written");
    }
    // As the reader counts: a zero length anywhere makes the array empty, whatever the others are.
    bool empty = std::find(array.lengths.begin(), array.lengths.end(), 0) != array.lengths.end();
    std::int64_t total = empty ? 0 : 1;
    for (std::int32_t length : array.lengths) {
        if (length < 0) {
            throw BinMsgError("an array with a negative length cannot be written");
        }
        total *= length;
        // Checked inside the loop, so the product is held down before the next length multiplies
        // it.
        if (total > MAX_COUNT * 4) {
            throw BinMsgError("an array too large for the format");
        }
    }
    if (total != static_cast<std::int64_t>(array.items.size())) {
        throw BinMsgError("an array whose items do not match its lengths");
    }
    Enter();
    const ElementType* e = array.element.get();
    TypeCode code = e ? e->code : TypeCode::Any;
    if (rank > 1) {
        // The first length travels in the count and the others follow as int32 values. The kind is
        // 33, 34 or 35 for two, three or four dimensions.
        AddCount(96, 2, array.lengths[0]);
        Reserve(1);
        Put(static_cast<std::uint8_t>(31 + rank));
        for (int i = 1; i < rank; ++i) {
            Add(array.lengths[i]);
        }
        AddType(e);
        AddItems(array.items);
        Leave();
        return;
    }
    auto n = static_cast<std::int64_t>(array.items.size());
    // Writes the count, the kind and then the items through `writeOne`. AddCount reserves `width`
    // bytes per item, and that is the room callbacks using plain Put or AddValue rely on, so
    // `width` must not be smaller than what they write.
    auto packed = [&](std::uint8_t kind, std::int64_t width, auto writeOne) {
        AddCount(96, width, n);
        Reserve(1);
        Put(kind);
        for (const Value& item : array.items) {
            writeOne(item);
        }
    };
    switch (code) {
    case TypeCode::Bool:
        packed(1, 1, [&](const Value& item) {
            // An item of another kind is written as the type's default, here false, because the
            // reader expects one entry for each item counted.
            auto* b = item.As<bool>();
            Put(b && *b ? 1 : 2);
        });
        break;
    case TypeCode::Byte:
        packed(3, 1, [&](const Value& item) {
            auto* b = item.As<std::uint8_t>();
            Put(b ? *b : 0);
        });
        break;
    case TypeCode::Int32:
        // Int32 items keep their own tags and varying widths; 5 is the longest form.
        packed(9, 5, [&](const Value& item) {
            auto* i = item.As<std::int32_t>();
            Add(i ? *i : 0);
        });
        break;
    case TypeCode::String:
        packed(48, 3, [&](const Value& item) {
            // A null, or an item that is not a string, becomes a null entry.
            if (auto* s = item.As<std::string>()) {
                Add(*s);
            } else {
                Reserve(1);
                Put(0);
            }
        });
        break;
    case TypeCode::Float32:
        packed(14, 4, [&](const Value& item) {
            auto* f = item.As<float>();
            AddValue(f ? *f : 0.0f);
        });
        break;
    case TypeCode::Vector2:
        packed(17, 8, [&](const Value& item) {
            auto* p = item.As<Platform::Vector2>();
            AddValue(p ? p->x : 0.0f);
            AddValue(p ? p->y : 0.0f);
        });
        break;
    case TypeCode::Vector3:
        packed(18, 12, [&](const Value& item) {
            auto* p = item.As<Platform::Vector3>();
            AddValue(p ? p->x : 0.0f);
            AddValue(p ? p->y : 0.0f);
            AddValue(p ? p->z : 0.0f);
        });
        break;
    case TypeCode::FloatColor:
        packed(20, 4, [&](const Value& item) {
            auto* c = item.As<Platform::Color>();
            Platform::Color color = c ? *c : Platform::Color(0, 0, 0, 0);
            Put(FloatChannel(color.r));
            Put(FloatChannel(color.g));
            Put(FloatChannel(color.b));
            Put(FloatChannel(color.a));
        });
        break;
    case TypeCode::ByteColor:
        packed(21, 4, [&](const Value& item) {
            auto* c = item.As<Color32>();
            Color32 color = c ? *c : Color32{};
            Put(color.r);
            Put(color.g);
            Put(color.b);
            Put(color.a);
        });
        break;
    case TypeCode::Any:
        packed(0, 2, [&](const Value& item) { AddItem(item); });
        break;
    default:
        // For the remaining element types, such as records and arrays of arrays, the type code
        // takes the place of the kind byte, and the items are written in full with their tags.
        AddCount(96, 2, n);
        AddType(e);
        AddItems(array.items);
        break;
    }
    Leave();
}

} // namespace

std::vector<std::uint8_t> BinMsg::Encode(const Value& o, int estimateSize) {
    thread_local Scratch scratch;
    struct Trim {
        Scratch& scratch;
        ~Trim() { scratch.Trim(); }
    } trim{scratch}; // after the writer is gone, also when it throws
    // The estimate affects speed and memory, not the bytes produced. It is held between 0 and
    // 2^26, so a negative one cannot turn into a huge size.
    Writer writer(scratch, static_cast<std::size_t>(std::clamp(estimateSize, 0, 1 << 26)));
    writer.Add(o);
    return writer.Finish();
}

// The reader's guard on recursion. Containers and records call it before they read their items
// through Get, so a message made of nested list tags ends in an error after MAX_DEPTH levels.
void BinMsg::Enter() {
    if (++_depth > MAX_DEPTH) {
        --_depth;
        throw BinMsgError("values nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
    }
}

// ---- reader ---------------------------------------------------------------------------------------------

void BinMsg::Damaged(const std::string& what) const {
    // Throws, so the checks that call it need no return after them. The position is where the
    // cursor stands, which may already be past the byte at fault.
    throw BinMsgError(what + " (at byte " + std::to_string(_index) + ")");
}

// Comes before direct reads of `_input`, which are not checked themselves.
inline void BinMsg::Need(std::size_t bytes) const {
    if (Left() < bytes) {
        Damaged("the message ends inside a value");
    }
}

inline std::uint8_t BinMsg::Next() {
    Need(1);
    return _input[_index++];
}

std::uint16_t BinMsg::GetUShort() {
    Need(2);
    auto v = static_cast<std::uint16_t>(_input[_index] | (_input[_index + 1] << 8));
    _index += 2;
    return v;
}

std::int16_t BinMsg::GetShort() {
    return static_cast<std::int16_t>(GetUShort());
}

std::uint32_t BinMsg::GetUInt() {
    Need(4);
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        v |= static_cast<std::uint32_t>(_input[_index + i]) << (8 * i);
    }
    _index += 4;
    return v;
}

std::int32_t BinMsg::GetInt32() {
    return static_cast<std::int32_t>(GetUInt());
}

std::uint64_t BinMsg::GetULong() {
    Need(8);
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) {
        v |= static_cast<std::uint64_t>(_input[_index + i]) << (8 * i);
    }
    _index += 8;
    return v;
}

std::int64_t BinMsg::GetLong() {
    return static_cast<std::int64_t>(GetULong());
}
float BinMsg::GetFloat() {
    return std::bit_cast<float>(GetUInt());
}
double BinMsg::GetDouble() {
    return std::bit_cast<double>(GetULong());
}

DateTime BinMsg::GetDate() {
    // Adds the seconds back to the start of 1980; the unsigned count reaches into the year 2116.
    return DateTime{EPOCH_1980 + std::chrono::seconds(GetUInt())};
}

// Separate statements fix the order of reading; in a plain call the order of the arguments would
// be up to the compiler.
Platform::Vector3 BinMsg::GetVector3() {
    float x = GetFloat();
    float y = GetFloat();
    float z = GetFloat();
    return {x, y, z};
}

// The tag has been read already and must be 7, 8 or 9, which callers check. Another value would be
// taken for the four-byte form.
std::int32_t BinMsg::GetInt(std::uint8_t b) {
    switch (b) {
    case 7:
        return Next();
    case 8:
        return GetShort();
    default:
        return GetInt32();
    }
}

std::int32_t BinMsg::GetIntValue(const char* what) {
    std::uint8_t tag = Next();
    if (tag < 7 || tag > 9) {
        Damaged(std::string(what) + " is not an int32 value");
    }
    return GetInt(tag);
}

// Reads through Get because a name may come as text or as a reference to an earlier string.
std::string BinMsg::GetName(const char* what) {
    Value name = Get();
    auto* text = name.As<std::string>();
    if (!text) {
        Damaged(std::string(what) + " is not a string");
    }
    return std::move(*text);
}

// Undoes AddCount. The low five bits choose the form: below 16 they are the count itself, 16 to 23
// take one more byte, 24 to 27 take two and 28 to 31 take three. The result is whatever the
// message says, so callers compare it with the bytes left before they reserve memory.
inline std::int64_t BinMsg::GetCount(std::uint8_t tag) {
    int field = tag & 31;
    if (field < 16) {
        return field;
    }
    if (field < 24) {
        return (field - 16) * 256 + Next();
    }
    if (field < 28) {
        Need(2);
        std::int64_t count = (field - 24) * 65536 + _input[_index] * 256 + _input[_index + 1];
        _index += 2;
        return count;
    }
    Need(3);
    std::int64_t count =
        (field - 28) * 16777216ll + _input[_index] * 65536 + _input[_index + 1] * 256 + _input[_index + 2];
    _index += 3;
    return count;
}

// Gives the string the next number. The view is kept as it is, so its text must live until
// decoding ends, either in the input or in `_ownedStrings`.
inline void BinMsg::EnterString(std::string_view text) {
    if (_stringCounter < MAX_STRINGS) {
        _strings.push_back(text);
        ++_stringCounter;
    }
}

Value BinMsg::GetStringReference(std::uint32_t n) {
    if (n >= _strings.size()) {
        Damaged("string reference " + std::to_string(n) + " names no string read so far");
    }
    return Value(_strings[n]);
}

// Needs at least a header and one byte, which Decode checks. One value is read and returned; bytes
// after it are not looked at.
Value BinMsg::DecodeValue(std::span<const std::uint8_t> data) {
    _input = data;
    // The header's hints only size the tables up front; a damaged hint cannot make them large.
    _strings.reserve(std::min<std::size_t>(data[0] * 256u + 256u, data.size()));
    _objects.reserve(std::min<std::size_t>(data[1] * 256u + 256u, data.size() / 4));
    _index = HEADER_SIZE;
    return Get();
}

// Reads one value and leaves the cursor behind it. In a tag of 32 or more the top three bits name
// a family and the rest starts a count; smaller tags are single values, references and records.
// Containers come back here for their items.
Value BinMsg::Get() {
    std::uint8_t tag = Next();
    if (tag >= 32) {
        int code = tag & 0xE0;
        if (code == 160 || code == 224) {
            return {};
        }
        std::int64_t count = GetCount(tag);
        switch (code) {
        case 32:
            return GetAscii(count);
        case 64:
            return GetUnicode(count);
        case 96:
            return GetArray(count);
        case 128:
            return GetArrayList(count);
        default:
            return GetHashtable(count);
        }
    }
    switch (tag) {
    case 0:
        return {};
    case 1:
        return true;
    case 2:
        return false;
    case 3:
        return Next();
    case 4:
        // The cast chooses the Value's kind. The number arrives as an unsigned short, which alone
        // would make a UInt16; tag 10 needs its cast for the same reason.
        return static_cast<char16_t>(GetUShort());
    case 5:
        return GetShort();
    case 6:
        return GetUShort();
    case 7:
    case 8:
    case 9:
        return GetInt(tag);
    case 10:
        return static_cast<std::uint32_t>(GetUShort());
    case 11:
        return GetUInt();
    case 12:
        return GetLong();
    case 13:
        return GetULong();
    case 14:
        return GetFloat();
    case 15:
        return GetDouble();
    case 16:
        return GetDate();
    case 17: {
        float x = GetFloat();
        float y = GetFloat();
        return Platform::Vector2(x, y);
    }
    case 18:
        return GetVector3();
    case 19: {
        Vector4 v;
        v.x = GetFloat();
        v.y = GetFloat();
        v.z = GetFloat();
        v.w = GetFloat();
        return v;
    }
    case 20: {
        Need(4);
        // Channels come back as n / 255, so 0.5, stored as 127, returns as about 0.498.
        Platform::Color c(_input[_index] / 255.0f, _input[_index + 1] / 255.0f, _input[_index + 2] / 255.0f,
                          _input[_index + 3] / 255.0f);
        _index += 4;
        return c;
    }
    case 21: {
        Need(4);
        Color32 c{_input[_index], _input[_index + 1], _input[_index + 2], _input[_index + 3]};
        _index += 4;
        return c;
    }
    case 22: {
        Rect r;
        r.x = GetFloat();
        r.y = GetFloat();
        r.width = GetFloat();
        r.height = GetFloat();
        return r;
    }
    case 23:
        return GetOtherObject();
    case 24: {
        std::int32_t n = GetIntValue("a record reference");
        if (n < 0 || static_cast<std::size_t>(n) >= _objects.size()) {
            Damaged("record reference " + std::to_string(n) + " names no record read so far");
        }
        // Hands out the same RecordPtr again, so both places share one record.
        return _objects[static_cast<std::size_t>(n)];
    }
    case 25:
        return GetObject();
    case 27:
        return GetStringReference(GetUShort());
    case 28:
    case 29:
    case 30:
    case 31:
        return GetStringReference((tag - 28u) * 256u + Next());
    default: // 26: unassigned
        return {};
    }
}

std::string_view BinMsg::Latin1ToUtf8(std::string_view text) {
    // Bytes above 0x7F in the ASCII form stand for the code units of the same number.
    Utf8Builder builder(text.size() * 2);
    for (char c : text) {
        builder.Unit(static_cast<unsigned char>(c));
    }
    // The text sits in a heap string of its own, so a view into it stays valid while the vector
    // grows.
    _ownedStrings.push_back(std::make_unique<std::string>(builder.Finish()));
    return *_ownedStrings.back();
}

// While the bytes are ASCII, the string table gets a view straight into the input with no copy.
// The count is in bytes, and since one byte stands for one UTF-16 unit here, it is the length in
// units as well.
inline Value BinMsg::GetAscii(std::int64_t count) {
    if (count > static_cast<std::int64_t>(Left())) {
        Damaged("a string longer than the message");
    }
    std::string_view text(reinterpret_cast<const char*>(_input.data() + _index), static_cast<std::size_t>(count));
    _index += static_cast<std::size_t>(count);
    if (!IsAscii(text)) {
        text = Latin1ToUtf8(text);
    }
    // The writer's rule for numbering, applied to the count in the message and not to the length
    // after conversion.
    if (count >= 1 && count <= MAX_SHORT_STRING) {
        EnterString(text);
    }
    return Value(text);
}

Value BinMsg::GetUnicode(std::int64_t count) {
    // A unit takes at least one byte, so a larger count is damage. Testing this first keeps the
    // reservation below in proportion to the message.
    if (count > static_cast<std::int64_t>(Left())) {
        Damaged("a string longer than the message");
    }
    Utf8Builder builder(static_cast<std::size_t>(count) * 3);
    for (std::int64_t i = 0; i < count; ++i) {
        std::uint8_t b = Next();
        // One, two or three bytes give one UTF-16 unit. There is no four-byte form; a character
        // beyond U+FFFF comes as two halves, which the builder joins.
        if (b < 0x80) {
            builder.Unit(b);
        } else if (b < 0xE0) {
            std::uint8_t c = Next();
            builder.Unit(static_cast<char16_t>(((b & 0x3F) << 6) | (c & 0x3F)));
        } else {
            std::uint8_t c = Next();
            std::uint8_t d = Next();
            builder.Unit(static_cast<char16_t>(((b & 0x0F) << 12) | ((c & 0x3F) << 6) | (d & 0x3F)));
        }
    }
    std::string text = builder.Finish();
    if (count >= 1 && count <= MAX_SHORT_STRING && _stringCounter < MAX_STRINGS) {
        // A copy for the table, since the text itself moves away with the returned value.
        _ownedStrings.push_back(std::make_unique<std::string>(text));
        EnterString(*_ownedStrings.back());
    }
    return Value(std::move(text));
}

Value BinMsg::GetArrayList(std::int64_t count) {
    if (count > static_cast<std::int64_t>(Left())) {
        Damaged("a list longer than the message");
    }
    Enter();
    List list;
    list.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        list.emplace_back(NextValue{*this});
    }
    Leave();
    return list;
}

Value BinMsg::GetHashtable(std::int64_t count) {
    // A key and a value take at least one byte each, hence twice the count.
    if (count * 2 > static_cast<std::int64_t>(Left())) {
        Damaged("a table longer than the message");
    }
    Enter();
    Table table;
    table.Reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        table.Emplace(NextValue{*this}, NextValue{*this});
    }
    Leave();
    return table;
}

Value BinMsg::GetOtherObject() {
    std::uint8_t sub = Next();
    if (sub == 1) {
        Platform::Quaternion q;
        q.x = GetFloat();
        q.y = GetFloat();
        q.z = GetFloat();
        q.w = GetFloat();
        return q;
    }
    if (sub == 0) {
        Bounds box;
        box.center = GetVector3();
        box.size = GetVector3();
        return box;
    }
    // Another sub-code reads as null here, whereas GetType treats it as damage.
    return {};
}

// Reads module, type name and field count, then pairs of name and value. In generic mode a record
// is kept as it comes; otherwise its type must be known to RecordTypes, and the message fills in
// the fields of a newly created record.
Value BinMsg::GetObject() {
    Enter();
    std::string module = GetName("a record's module name");
    std::string type = GetName("a record's type name");
    std::int32_t count = GetIntValue("a record's field count");
    if (count < 0 || count * 2ll > static_cast<std::int64_t>(Left())) {
        Damaged("a record with more fields than the message holds");
    }
    RecordPtr record;
    if (_options.genericRecords) {
        record = Record::Make(std::move(module), std::move(type), {});
    } else {
        // Keeps the lookup for the rest of the message, so many records of one type cost one Find.
        // A type that is not found ends the decoding.
        auto& cached = _types[type];
        if (!cached) {
            cached = RecordTypes::Find(type);
        }
        if (!cached) {
            Damaged("record type " + type + " is not known");
        }
        record = cached->Create();
    }
    for (std::int32_t i = 0; i < count; ++i) {
        std::string name = GetName("a field name");
        Value value = Get();
        Value* field = record->Field(name);
        if (_options.genericRecords) {
            // In generic mode a name that comes twice overwrites the earlier value instead of
            // adding a second field.
            if (field) {
                *field = std::move(value);
            } else {
                record->fields.emplace_back(std::move(name), std::move(value));
            }
            continue;
        }
        if (!field) {
            Damaged("record type " + record->type + " has no field " + name);
        }
        if (value.IsNull()) {
            continue; // the field keeps its default
        }
        // A field whose default is null accepts a value of whatever kind, while another default
        // fixes the kind: an Int32 field does not take a Float32.
        if (!field->IsNull() && field->GetKind() != value.GetKind()) {
            Damaged("field " + name + " of " + record->type + " holds a value of another kind");
        }
        *field = std::move(value);
    }
    Leave();
    // Entered after the fields, whose own records are in the table by now. This is the order of
    // the writer's numbers.
    _objects.push_back(record);
    ++_objectCounter;
    return record;
}

// Takes a type code that has been read already. Array levels come outermost first, so their ranks
// are collected and then applied from the last one back: 56, 57, 9 gives a rank 2 array of Int32
// and, around it, a rank 1 array.
ElementTypePtr BinMsg::GetType(std::uint8_t t) {
    std::vector<int> ranks;
    while (t >= 56 && t <= 59) {
        ranks.push_back(t - 55);
        if (static_cast<int>(ranks.size()) > MAX_DEPTH) {
            Damaged("array element types nested too deep");
        }
        t = Next();
    }
    ElementTypePtr type;
    switch (t) {
    case 0:
        type = ElementType::Of(TypeCode::Any);
        break;
    case 1:
        type = ElementType::Of(TypeCode::Bool);
        break;
    case 3:
        type = ElementType::Of(TypeCode::Byte);
        break;
    case 4:
        type = ElementType::Of(TypeCode::Char);
        break;
    case 5:
        type = ElementType::Of(TypeCode::Int16);
        break;
    case 6:
        type = ElementType::Of(TypeCode::UInt16);
        break;
    // The three int32 tags differ in width alone, so as a type they mean the same.
    case 7:
    case 8:
    case 9:
        type = ElementType::Of(TypeCode::Int32);
        break;
    case 10:
    case 11:
        type = ElementType::Of(TypeCode::UInt32);
        break;
    case 12:
        type = ElementType::Of(TypeCode::Int64);
        break;
    case 13:
        type = ElementType::Of(TypeCode::UInt64);
        break;
    case 14:
        type = ElementType::Of(TypeCode::Float32);
        break;
    case 15:
        type = ElementType::Of(TypeCode::Float64);
        break;
    case 16:
        type = ElementType::Of(TypeCode::DateTime);
        break;
    case 17:
        type = ElementType::Of(TypeCode::Vector2);
        break;
    case 18:
        type = ElementType::Of(TypeCode::Vector3);
        break;
    case 19:
        type = ElementType::Of(TypeCode::Vector4);
        break;
    case 20:
        type = ElementType::Of(TypeCode::FloatColor);
        break;
    case 21:
        type = ElementType::Of(TypeCode::ByteColor);
        break;
    case 22:
        type = ElementType::Of(TypeCode::Rect);
        break;
    case 23: {
        std::uint8_t sub = Next();
        if (sub > 1) {
            Damaged("type code 23 with sub-code " + std::to_string(sub) + " names no type");
        }
        type = ElementType::Of(sub == 1 ? TypeCode::Quaternion : TypeCode::Box);
        break;
    }
    case 31:
    case 32: {
        std::string module = GetName("a record type's module name");
        std::string name = GetName("a record type's name");
        // Checked while the type is read, so an array of an unknown record type is refused even
        // when it is empty.
        if (!_options.genericRecords) {
            auto& cached = _types[name];
            if (!cached) {
                cached = RecordTypes::Find(name);
            }
            if (!cached) {
                Damaged("record type " + name + " is not known");
            }
        }
        type = ElementType::RecordOf(std::move(module), std::move(name));
        break;
    }
    case 48:
        type = ElementType::Of(TypeCode::String);
        break;
    case 49:
        type = ElementType::Of(TypeCode::Table);
        break;
    case 52:
        type = ElementType::Of(TypeCode::List);
        break;
    case 60:
        type = ElementType::Of(TypeCode::Queue);
        break;
    case 61:
        type = ElementType::Of(TypeCode::Stack);
        break;
    default:
        Damaged("type code " + std::to_string(t) + " names no type");
    }
    for (auto rank = ranks.rbegin(); rank != ranks.rend(); ++rank) {
        type = ElementType::ArrayOf(std::move(type), *rank);
    }
    return type;
}

// Reads the kind byte and then the items in that kind's layout. `count` has not been checked yet,
// so the branches that reserve memory compare it with the bytes left first; a short message cannot
// ask for a large array.
Value BinMsg::GetArray(std::int64_t count) {
    std::uint8_t k = Next();
    auto left = static_cast<std::int64_t>(Left());
    auto needPacked = [&](std::int64_t width) {
        // GetCount stays below 2^26, so this product cannot overflow.
        if (count * width > left) {
            Damaged("an array longer than the message");
        }
    };
    // For items that carry their own tags and so take at least one byte each.
    auto fullValues = [&](Array& array, std::int64_t total) {
        if (total > static_cast<std::int64_t>(Left())) {
            Damaged("an array longer than the message");
        }
        array.items.reserve(static_cast<std::size_t>(total));
        for (std::int64_t i = 0; i < total; ++i) {
            array.items.emplace_back(NextValue{*this});
        }
    };
    // needPacked covers the whole block before the first item, which lets a `readOne` of fixed
    // size index `_input` directly.
    auto packed = [&](TypeCode code, std::int64_t width, auto readOne) {
        needPacked(width);
        Array array;
        array.element = ElementType::Of(code);
        array.lengths = {static_cast<std::int32_t>(count)};
        array.items.reserve(static_cast<std::size_t>(count));
        for (std::int64_t i = 0; i < count; ++i) {
            array.items.push_back(readOne());
        }
        return Value(std::move(array));
    };

    Enter();
    Value result;
    switch (k) {
    case 1:
        result = packed(TypeCode::Bool, 1, [&] { return Value(_input[_index++] == 1); });
        break;
    case 3:
        result = packed(TypeCode::Byte, 1, [&] { return Value(_input[_index++]); });
        break;
    case 9:
        // A lone tag is the least an item can take, hence the width of 1; Next and GetInt check
        // the rest as they go. A tag outside 7 to 9 reads as 0 and uses up just that byte.
        result = packed(TypeCode::Int32, 1, [&] {
            std::uint8_t tag = Next();
            return Value(tag >= 7 && tag <= 9 ? GetInt(tag) : 0);
        });
        break;
    case 14:
        result = packed(TypeCode::Float32, 4, [&] { return Value(GetFloat()); });
        break;
    case 17:
        result = packed(TypeCode::Vector2, 8, [&] {
            float x = GetFloat();
            float y = GetFloat();
            return Value(Platform::Vector2(x, y));
        });
        break;
    case 18:
        result = packed(TypeCode::Vector3, 12, [&] { return Value(GetVector3()); });
        break;
    case 20:
        result = packed(TypeCode::FloatColor, 4, [&] {
            Platform::Color c(_input[_index] / 255.0f, _input[_index + 1] / 255.0f, _input[_index + 2] / 255.0f,
                              _input[_index + 3] / 255.0f);
            _index += 4;
            return Value(c);
        });
        break;
    case 21:
        result = packed(TypeCode::ByteColor, 4, [&] {
            Color32 c{_input[_index], _input[_index + 1], _input[_index + 2], _input[_index + 3]};
            _index += 4;
            return Value(c);
        });
        break;
    case 32:
    case 33:
    case 34:
    case 35: {
        // Kind 32 is read as four dimensions, the same as 35; the writer uses 33 to 35.
        int rank = k == 32 ? 4 : k - 31;
        Array array;
        array.lengths = {static_cast<std::int32_t>(count)};
        for (int i = 1; i < rank; ++i) {
            std::int32_t length = GetIntValue("an array length");
            if (length < 0) {
                Damaged("a negative array length");
            }
            array.lengths.push_back(length);
        }
        // The product only once every length is known: a zero length anywhere makes the array empty. It
        // saturates just past the bytes left, so huge lengths cannot overflow it.
        auto limit = static_cast<std::int64_t>(Left()) + 1;
        std::int64_t total = 1;
        bool empty = std::find(array.lengths.begin(), array.lengths.end(), 0) != array.lengths.end();
        for (std::int32_t length : array.lengths) {
            total = empty ? 0 : std::min(total * length, limit);
        }
        if (total > static_cast<std::int64_t>(Left())) {
            Damaged("an array longer than the message");
        }
        // The type's own bytes come off what is left, so fullValues compares the total a second
        // time.
        array.element = GetType(Next());
        fullValues(array, total);
        result = std::move(array);
        break;
    }
    case 39:
    case 40: {
        if (count > left) {
            Damaged("a collection longer than the message");
        }
        std::vector<Value> items;
        items.reserve(static_cast<std::size_t>(count));
        for (std::int64_t i = 0; i < count; ++i) {
            items.emplace_back(NextValue{*this});
        }
        result = k == 39 ? Value(Queue{std::move(items)}) : Value(Stack{std::move(items)});
        break;
    }
    case 36:
    case 37:
    case 38:
    case 41:
    case 42:
    case 43:
    case 44:
    case 45:
    case 46:
    case 47:
        break; // unassigned element kinds: null
    case 48: {
        Array array;
        array.element = ElementType::Of(TypeCode::String);
        array.lengths = {static_cast<std::int32_t>(count)};
        fullValues(array, count);
        // The items come through Get, which accepts values of other kinds too, so they are checked
        // afterwards. Nulls pass, as the writer stores them for missing strings.
        for (const Value& item : array.items) {
            if (!item.IsNull() && !item.Is<std::string>()) {
                Damaged("a string array holds a value that is not a string");
            }
        }
        result = std::move(array);
        break;
    }
    default: {
        Array array;
        // The kind byte here is the first byte of the element type, so it goes on to GetType
        // instead of being read again. Kind 0 means items of mixed kinds, each with its own tag.
        array.element = k == 0 ? ElementType::Of(TypeCode::Any) : GetType(k);
        array.lengths = {static_cast<std::int32_t>(count)};
        fullValues(array, count);
        result = std::move(array);
        break;
    }
    }
    Leave();
    return result;
}

// ---- entry points ---------------------------------------------------------------------------------------

DecodeResult BinMsg::Decode(std::span<const std::uint8_t> data, DecodeOptions options) {
    // The smallest message is the header and one tag. Shorter input gives the default result
    // without being read.
    if (data.size() < HEADER_SIZE + 1) {
        return {};
    }
    BinMsg codec;
    codec._options = options;
    // Damage and a failed allocation come back as a text beside an empty value; what was built so
    // far is dropped with the exception.
    try {
        return {codec.DecodeValue(data), {}};
    } catch (const BinMsgError& error) {
        return {Value(), error.what()};
    } catch (const std::bad_alloc&) {
        return {Value(), "the message is too large to decode"};
    }
}

} // namespace Persistence
