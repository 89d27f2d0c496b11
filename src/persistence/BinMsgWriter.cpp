/*
 * Encodes a tree of values as one binary message: a header, then for each value a tag byte
 * followed by its payload. Encode sets up a Writer over a per-thread buffer, and the Add overloads
 * walk the tree depth first, with containers and arrays writing a count ahead of their items.
 * Strings and records are numbered as they are written, and a later occurrence becomes a short
 * reference to that number, so the order of writing is part of the format. Lists and tables pass
 * their items through Run, a fast path for short ASCII strings and int32; what it declines goes
 * through AddItem, and both paths must produce the same bytes and the same string numbers. Space
 * is reserved before bytes are put, since the Put functions check nothing.
 */
#include "persistence/BinMsg.h"
#include "persistence/BinMsgFailure.h"
#include "persistence/BinMsgStringTable.h"
#include "persistence/BinMsgWords.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <unordered_map>
#include <vector>

// Index: type tags | text | writer | entry point

namespace Persistence {
namespace BinMsgDetail {
namespace {

using Kind = Value::Kind;

// The tag that names an element type; Box and Quaternion add a sub-code, a record its names. An array of
// arrays writes its rank tags before (AddType), so Array itself is never written.
constexpr std::uint8_t TypeTag(TypeCode code) {
    // These tags mostly match the ones Add(Value) puts before a single value, but not one for one:
    // a lone bool is 1 or 2 by its value, and a lone int32 may be 7, 8 or 9, while here 1 and 9
    // just name the type.
    switch (code) {
    case TypeCode::Any:
    case TypeCode::Array:
        return 0;
    case TypeCode::Bool:
        return 1;
    case TypeCode::Byte:
        return 3;
    case TypeCode::Char:
        return 4;
    case TypeCode::Int16:
        return 5;
    case TypeCode::UInt16:
        return 6;
    case TypeCode::Int32:
        return 9;
    case TypeCode::UInt32:
        return 11;
    case TypeCode::Int64:
        return 12;
    case TypeCode::UInt64:
        return 13;
    case TypeCode::Float32:
        return 14;
    case TypeCode::Float64:
        return 15;
    case TypeCode::DateTime:
        return 16;
    case TypeCode::Vector2:
        return 17;
    case TypeCode::Vector3:
        return 18;
    case TypeCode::Vector4:
        return 19;
    case TypeCode::FloatColor:
        return 20;
    case TypeCode::ByteColor:
        return 21;
    case TypeCode::Rect:
        return 22;
    case TypeCode::Quaternion:
    case TypeCode::Box:
        return 23;
    case TypeCode::String:
        return 48;
    case TypeCode::Table:
        return 49;
    case TypeCode::List:
        return 52;
    case TypeCode::Queue:
        return 60;
    case TypeCode::Stack:
        return 61;
    case TypeCode::Record:
        return 31;
    }
    return 0;
}

// ---- text -----------------------------------------------------------------------------------------------

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Reads one code point of UTF-8 (surrogate halves allowed in their three-byte form) as one or two UTF-16
// code units; an invalid byte reads as U+FFFD.
int NextUnits(const unsigned char*& p, const unsigned char* end, char16_t units[2]) {
    unsigned char b = *p;
    // The length tests below stand before the reads of p[1] to p[3] in each condition, so a
    // sequence cut off by the end of the string is not read past it; its lead byte falls through
    // to U+FFFD.
    std::size_t left = static_cast<std::size_t>(end - p);
    if (b < 0x80) {
        units[0] = b;
        p += 1;
        return 1;
    }
    // Leads C0 and C1 are left out because they could only spell characters below 0x80 in an
    // overlong form. C3 A9 gives (3 << 6) | 0x29 = 0xE9.
    if (b >= 0xC2 && b <= 0xDF && left >= 2 && IsContinuation(p[1])) {
        units[0] = static_cast<char16_t>(((b & 0x1F) << 6) | (p[1] & 0x3F));
        p += 2;
        return 1;
    }
    // E0 with a second byte below A0 would be an overlong form of something under 0x800. ED A0 to
    // ED BF are let through on purpose: they are the surrogate halves. E2 82 AC gives 0x20AC.
    if (b >= 0xE0 && b <= 0xEF && left >= 3 && IsContinuation(p[1]) && IsContinuation(p[2]) &&
        !(b == 0xE0 && p[1] < 0xA0)) {
        units[0] = static_cast<char16_t>(((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
        p += 3;
        return 1;
    }
    // The bounds on the second byte keep the code point within 0x10000 to 0x10FFFF, so the
    // subtraction below cannot go negative and the high half stays within D800 to DBFF. F0 9F 98
    // 80 is 0x1F600; less 0x10000 that is 0xF600, which splits into D83D and DE00.
    if (b >= 0xF0 && b <= 0xF4 && left >= 4 && IsContinuation(p[1]) && IsContinuation(p[2]) && IsContinuation(p[3]) &&
        !(b == 0xF0 && p[1] < 0x90) && !(b == 0xF4 && p[1] > 0x8F)) {
        std::uint32_t cp = ((b & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
        cp -= 0x10000;
        units[0] = static_cast<char16_t>(0xD800 + (cp >> 10));
        units[1] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        p += 4;
        return 2;
    }
    // Only one byte is skipped, so reading picks up again at the next valid character. A lone E2
    // 82 at the end therefore counts as two replacement units, one for each byte.
    units[0] = 0xFFFD;
    p += 1;
    return 1;
}

// Counts with the same decoder that AddString later writes with. The two passes must agree on
// every input, malformed bytes included, because the count goes out before the text.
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

// Scales 0..1 to a byte and drops the fraction: 0.5 becomes 127.5 and is written as 127.
std::uint8_t FloatChannel(float c) {
    // Out-of-range channels clamp instead of wrapping around (1.2 would otherwise come back as 0.2).
    float scaled = c * 255.0f;
    // Written as a negated comparison so that NaN, which compares false with everything, also ends
    // up as 0 instead of reaching the cast.
    if (!(scaled > 0)) {
        return 0;
    }
    return scaled >= 255.0f ? 255 : static_cast<std::uint8_t>(scaled);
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

    // The value must outlive the writer: the string table and the record map hold pointers into
    // it.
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
    // Must come before any Put. It may move the whole buffer, so a pointer into the message taken
    // earlier is stale afterwards unless enough room was already there.
    void Reserve(std::size_t bytes) {
        if (static_cast<std::size_t>(_outEnd - _out) < bytes) {
            IncreaseDataSize(bytes);
        }
    }
    void Put(std::uint8_t b) { *_out++ = OutByte{b}; }
    void Put16(std::uint16_t v);
    void Put32(std::uint32_t v);
    void Put64(std::uint64_t v);
    // Paired with Leave around each container, array and record. A Failure thrown in between skips
    // Leave, which does no harm because Encode drops the writer on failure.
    void Enter();
    void Leave() { --_depth; }

    Scratch& _scratch;
    OutByte* _begin;  // the message, in _scratch.bytes
    OutByte* _out;    // the next byte
    OutByte* _outEnd; // the end of _scratch.bytes
    StringTable _table;
    int _depth = 0;
    // The number the next finished record will get, counted from 0.
    int _objectCounter = 0;
    std::unique_ptr<std::unordered_map<const Record*, int>> _usedObjects; // made by the first record
    std::vector<const Record*> _writing; // records whose fields are being written (cycle guard; at most MAX_DEPTH)
};

// Keeps a scratch buffer that is already large enough and otherwise allocates one without clearing
// it. An estimate of 100 asks for 512 bytes, one of 1000 for 1256; it is only a starting size, as
// Reserve grows the buffer when needed.
Writer::Writer(Scratch& scratch, std::size_t estimate) : _scratch(scratch), _table(scratch, estimate) {
    std::size_t wanted = estimate <= 256 ? 512 : estimate + 256;
    if (_scratch.byteCapacity < wanted) {
        _scratch.bytes = std::make_unique_for_overwrite<OutByte[]>(wanted);
        _scratch.byteCapacity = wanted;
    }
    _begin = _scratch.bytes.get();
    // The header is skipped here and filled in by Finish, because the counts it holds are known
    // only at the end.
    _out = _begin + HEADER_SIZE;
    _outEnd = _begin + _scratch.byteCapacity;
}

// Fills the header and copies the message out, leaving the scratch buffer for later use. The first
// two bytes hold only the upper byte of the string and record counts: 300 strings give 1, fewer
// than 256 give 0, and anything from 65535 up gives 255.
std::vector<std::uint8_t> Writer::Finish() {
    _begin[0] = static_cast<OutByte>(std::min<std::uint32_t>(_table.Count(), 65535) >> 8);
    _begin[1] = static_cast<OutByte>(std::min(_objectCounter, 65535) >> 8);
    std::fill(_begin + 2, _begin + HEADER_SIZE, OutByte{0});
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(_begin);
    return std::vector<std::uint8_t>(bytes, bytes + (_out - _begin));
}

// Grows to double the size, or to the exact need if that is more: with 512 bytes, 500 of them used
// and 600 wanted, the new size is 1100. The old bytes are copied before the scratch takes the new
// buffer, since that assignment frees the old one, and then all three cursors are set again. If
// the allocation throws, nothing has changed yet.
void Writer::IncreaseDataSize(std::size_t requiredBytes) {
    std::size_t used = static_cast<std::size_t>(_out - _begin);
    std::size_t size = std::max(_scratch.byteCapacity * 2, used + requiredBytes);
    auto bytes = std::make_unique_for_overwrite<OutByte[]>(size);
    std::memcpy(bytes.get(), _begin, used);
    _scratch.bytes = std::move(bytes);
    _scratch.byteCapacity = size;
    _begin = _scratch.bytes.get();
    _out = _begin + used;
    _outEnd = _begin + size;
}

// Low byte first, whatever the machine's own order: 0x1234 goes out as 34 12. The lengths in
// AddCount go the other way, high bits first.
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

// The raw bit pattern with no tag in front, so packed arrays can use it as well; the caller has
// reserved the four bytes.
void Writer::AddValue(float v) {
    Put32(std::bit_cast<std::uint32_t>(v));
}

void Writer::Enter() {
    if (++_depth > MAX_DEPTH) {
        // Undone before the throw, because a failed Enter has no Leave to match it.
        --_depth;
        throw Failure("values nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
    }
}

// The kind is the variant's own index, so the std::get in each case matches the alternative held.
// Each Reserve covers the tag and the whole payload of its case, which is why the Puts after it
// need no further check.
void Writer::Add(const Value& o) {
    const auto& v = o.Raw();
    switch (o.GetKind()) {
    case Kind::Null:
        Reserve(1);
        Put(0);
        return;
    case Kind::Bool:
        Reserve(1);
        // A bool has no payload; the tag itself carries the value.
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
        // Two leading bytes and four floats. Tag 23 is shared with Box, and the second byte tells
        // them apart: 1 here, 0 there.
        Reserve(18);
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

// Picks the shortest form that holds the value: 200 is 07 C8, -2 is 08 FE FF, and 70000 is 09 70
// 11 01 00. Run::TakeInt repeats these ranges and must stay in step.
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

// Uses tags of its own even for small numbers, so an unsigned 5 (10, 5, 0) stays distinct from a
// signed one (7, 5).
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
    // The clamp also makes the narrowing to 32 bits exact; a date before 1980 is written as 0.
    Put32(static_cast<std::uint32_t>(std::clamp<std::int64_t>(seconds, 0, MAX_DATE_SECONDS)));
}

// A float color is stored as four bytes, so it comes back only to about 1/255 per channel.
void Writer::Add(const Platform::Color& v) {
    Reserve(5);
    Put(20);
    Put(FloatChannel(v.r));
    Put(FloatChannel(v.g));
    Put(FloatChannel(v.b));
    Put(FloatChannel(v.a));
}

// Writes a count in one to four bytes, with its top bits folded into the code byte. For a list
// (code 128), 5 items give 133, and 300 items give 128 + 16 + 1 = 145 followed by 44. The count
// must not be negative; callers pass sizes or lengths already checked.
void Writer::AddCount(int code, std::int64_t osize, std::int64_t count) {
    if (count > MAX_COUNT) {
        throw Failure("a count of " + std::to_string(count) + " is above the format's limit");
    }
    // Room for the count, one more byte and osize bytes for each item. Fixed-width packed arrays
    // rely on this being enough for all their items; for other callers it is a guess that saves
    // regrowth, and their items reserve for themselves.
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
        Put(static_cast<std::uint8_t>(code + 28 + (n >> 24)));
        Put(static_cast<std::uint8_t>(n >> 16));
        Put(static_cast<std::uint8_t>(n >> 8));
        Put(static_cast<std::uint8_t>(n));
    }
}
inline void Writer::Add(const std::string& s) {
    std::size_t size = s.size();
    // An empty string wraps around to a huge number and fails the test too, which matters because
    // LoadEnds needs at least one byte.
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

// Takes the empty string, anything over 16 bytes and anything not ASCII. Only strings of 1 to
// MAX_SHORT_STRING units enter the table; empty and longer ones are written in full each time.
void Writer::AddString(const std::string& s) {
    std::size_t size = s.size();
    bool ascii = IsAscii(s);
    // The limits and the written length count UTF-16 units, not bytes. For ASCII the two are
    // equal, so the decoding pass is skipped.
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
        // Stays good until the Insert at the end, as nothing touches the table in between.
        slot = probe.slot;
    }
    // Each unit takes at most three bytes, so this covers the whole text. A count above the limit
    // skips it, because AddCount is about to throw and a huge buffer would be allocated for
    // nothing.
    if (units <= MAX_COUNT) {
        Reserve(static_cast<std::size_t>(3 * units + 5)); // AddCount's own reserve then keeps `header` valid
    }
    // Remembered because the length is written in its ASCII form first and the code byte changed
    // afterwards for other text: five units give 0x25, which becomes 0x45.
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
        // Each unit is encoded on its own, so a surrogate pair becomes two three-byte groups
        // instead of one four-byte sequence: U+1F600 goes out as ED A0 BD ED B8 80. Malformed
        // input bytes go out as EF BF BD.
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
    // A string gets its number only once it is written in full. When the table is full, new
    // strings are simply written out each time, while those already in it can still be referenced.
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
    Reserve(size + 2);
    OutByte* out = _out;
    // The same bytes AddCount(32, ...) would give. Up to 255 the upper bits of the length are
    // zero, so the first byte of the longer form is fixed: 100 characters give 48, 100.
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
        // For ten bytes, head covers 0 to 7 and tail 2 to 9; the shared bytes are written twice
        // with the same content.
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

// Numbers up to 1023 take two bytes with the top two bits in the tag: 700 gives 30, 188. Larger
// ones take three, and their number goes low byte first: 2000 gives 27, D0, 07.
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

// Out of line: the runs of common items that call it for what they decline keep their state in registers.
[[gnu::noinline]] void Writer::AddItem(const Value& o) {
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

    // Copies the writer's cursor and the table's state. While a Run is alive the writer's own
    // members are out of date, so nothing else may write or add strings until it is destroyed.
    explicit Run(Writer& writer)
        : _writer(writer), _out(writer._out), _slots(writer._table.Slots()), _entries(writer._table.Entries()),
          _keys(writer._table.Keys()), _mask(writer._table.Mask()), _count(writer._table.Count()) {}
    // The destructor stores the cursor and count back, so a copy would overwrite them with older
    // ones.
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    ~Run() {
        _writer._out = _out;
        _writer._table.SetCount(_count);
    }

    // Returns false before writing anything, so the caller can hand the same item to the general
    // path.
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
        // Turns away empty strings as well, through unsigned wraparound.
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
        // The comparison on the two words at hand and the key in the table: the probe makes no call and reads
        // no string of the table's.
        const ShortKey* keys = _keys;
        auto probe =
            StringTable::FindWith(_slots, _mask, hash, [&](std::uint32_t n) { return keys[n].Matches(ends, size); });
        // Where the search ended; for a new string this is the slot it will take.
        std::size_t i = probe.slot;
        if (probe.number >= 0) {
            auto n = static_cast<std::uint32_t>(probe.number);
            // The same forms as AddStringReference.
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
            // LoadEnds widened four-byte loads here, so the low halves are the original bytes. A
            // six-byte string writes 0 to 3, then 2 to 5.
            auto head = static_cast<std::uint32_t>(ends.a);
            auto tail = static_cast<std::uint32_t>(ends.b);
            std::memcpy(out, &head, 4);
            std::memcpy(out + size - 4, &tail, 4);
        } else {
            // LoadEnds packed the first, middle and last byte into one word. For one character all
            // three stores hit the same place; for two, the middle and last coincide.
            out[0] = static_cast<OutByte>(ends.a >> 16);
            out[size >> 1] = static_cast<OutByte>(ends.a >> 8);
            out[size - 1] = static_cast<OutByte>(ends.a);
        }
        _out = out + size;
        // Does by hand what Insert does in the general path: the pointer, the key words and the
        // slot must all be set before the count moves on. The slot stores the number plus one
        // beside the upper hash bits, so the first string, number 0, is stored as 1.
        _entries[_count] = &text;
        _keys[_count] = {ends.a, ends.b, size};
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
    // These pointers hold only while the table does not grow, which RunCapacity makes sure of by
    // bounding the run.
    std::uint32_t* const _slots;
    const std::string** const _entries;
    ShortKey* const _keys;
    const std::size_t _mask;
    std::uint32_t _count;
};

// Counts every item at its worst, as a new string of the longest form: 100 free bytes allow 5
// items, even if they turn out to be two-byte integers.
std::size_t Writer::RunCapacity() const {
    auto room = static_cast<std::size_t>(_outEnd - _out) / Run::LONGEST;
    return std::min(room, _table.EntriesLeft());
}

// After it returns true, RunCapacity is at least `items`. The limit is tested before growing, as a
// larger table would not allow more strings than MAX_STRINGS.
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

// Works in stretches: a run takes items until it reaches its capacity or declines one. At capacity
// the loop starts over with a fresh one; a declined item goes through AddItem and the next run
// begins after it. If the table is full, capacity stays 0 and each remaining item takes the
// general path.
void Writer::AddItems(const std::vector<Value>& items) {
    const Value* it = items.data();
    const Value* end = it + items.size();
    while (it != end) {
        std::size_t capacity = RunCapacity();
        if (capacity == 0 && MakeRoom(1)) {
            capacity = RunCapacity();
        }
        if (capacity != 0) {
            // Kept in this block so that it is destroyed, and the cursor stored back, before
            // AddItem below writes.
            Run run(*this);
            const Value* stop = it + std::min(capacity, static_cast<std::size_t>(end - it));
            // The bound is tested first, since `stop` may be the end of the items.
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
    // Two bytes an item is only a first guess for the buffer.
    AddCount(128, 2, static_cast<std::int64_t>(list.size()));
    AddItems(list);
    Leave();
}

// Like AddItems, but over pairs, so keys and values share one run. Pairs go out in the table's
// order, repeated keys included.
void Writer::Add(const Table& table) {
    Enter();
    AddCount(192, 6, static_cast<std::int64_t>(table.Size()));
    auto it = table.begin();
    auto end = table.end();
    while (it != end) {
        std::size_t capacity = RunCapacity() / 2; // in pairs
        // A pair may add two strings. With a single number left this fails and the pair takes the
        // general path, which can still use that last number.
        if (capacity == 0 && MakeRoom(2)) {
            capacity = RunCapacity() / 2;
        }
        bool keyTaken = false;
        if (capacity != 0) {
            Run run(*this);
            auto stop = it + static_cast<std::ptrdiff_t>(std::min(capacity, static_cast<std::size_t>(end - it)));
            for (; it != stop; ++it) {
                if (!run.Take(it->first)) {
                    break;
                }
                if (!run.Take(it->second)) {
                    // The key is already in the message, so only the value may go through AddItem;
                    // writing the key again would shift everything after it.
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

void Writer::Add(const Stack& stack) {
    Enter();
    AddCount(96, 2, static_cast<std::int64_t>(stack.items.size()));
    Reserve(1);
    // Code 96 is shared by stacks, queues and arrays, and the byte after the count says which: 40
    // a stack, 39 a queue, 33 to 35 an array of rank 2 to 4, otherwise an element type.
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

// Records are matched by address, not content: two equal but separate records are both written in
// full, while a shared one is written once and then referenced by tag 24 and its number.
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
        throw Failure("record " + record->type + " refers to itself");
    }
    _writing.push_back(record.get());
    Enter();
    Reserve(1);
    Put(25);
    // The module, type and field names go through the string table, so further records of the same
    // type cost only short references for them.
    Add(record->module);
    Add(record->type);
    Add(static_cast<std::int32_t>(record->fields.size()));
    for (const auto& [name, value] : record->fields) {
        Add(name);
        AddItem(value);
    }
    Leave();
    // Numbers are given as records finish, so inner ones come first: if A holds B, B is 0 and A is
    // 1. A reader has to count in the same order.
    _writing.pop_back();
    (*_usedObjects)[record.get()] = _objectCounter++;
}

// Writes a rank tag for each level of nested arrays, outermost first, then the innermost type.
// Elements that are rank 2 arrays of rank 1 arrays of int32 give 57, 56, 9. A null type counts as
// Any. The level limit also ends a chain that would otherwise go on for ever.
void Writer::AddType(const ElementType* t) {
    int levels = 0;
    Reserve(1);
    while (t && t->code == TypeCode::Array) {
        if (++levels > MAX_DEPTH || t->rank < 1 || t->rank > 4) {
            throw Failure("an array element type the format cannot hold");
        }
        Put(static_cast<std::uint8_t>(55 + t->rank));
        t = t->element.get();
        Reserve(1);
    }
    TypeCode code = t ? t->code : TypeCode::Any;
    Reserve(2);
    Put(TypeTag(code));
    if (code == TypeCode::Box) {
        Put(0);
    } else if (code == TypeCode::Quaternion) {
        Put(1);
    } else if (code == TypeCode::Record) {
        Add(t->module);
        Add(t->name);
    }
}

// Checks the shape before writing anything, then picks one of three layouts: several dimensions, a
// packed form for common element types, or a general form with tagged items.
void Writer::AddArray(const Array& array) {
    int rank = array.Rank();
    if (rank < 1 || rank > 4) {
        throw Failure("an array of rank " + std::to_string(rank) + " cannot be written");
    }
    // As the reader counts: a zero length anywhere makes the array empty, whatever the others are.
    bool empty = std::find(array.lengths.begin(), array.lengths.end(), 0) != array.lengths.end();
    // Starting from 0 keeps the product at 0, while the loop still runs and rejects negative
    // lengths.
    std::int64_t total = empty ? 0 : 1;
    for (std::int32_t length : array.lengths) {
        if (length < 0) {
            throw Failure("an array with a negative length cannot be written");
        }
        total *= length;
        // Tested after each factor, because the product of four large lengths could overflow 64
        // bits if it were checked only at the end.
        if (total > MAX_COUNT * 4) {
            throw Failure("an array too large for the format");
        }
    }
    if (total != static_cast<std::int64_t>(array.items.size())) {
        throw Failure("an array whose items do not match its lengths");
    }
    Enter();
    const ElementType* e = array.element.get();
    TypeCode code = e ? e->code : TypeCode::Any;
    if (rank > 1) {
        // The first length serves as the count and the others follow the rank byte as tagged
        // integers. A 2 by 3 float array starts 98, 33, 7, 3, 14, and then each of its six floats
        // carries its own tag.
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
    // Writes the count, the type byte and the items in turn. Where the width is the exact item
    // size, AddCount has reserved for all of them and writeOne may Put without a check; the int32,
    // string and Any writers reserve for themselves.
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
            // An item of another kind is written as false. The other packed types likewise fall
            // back to zero, and strings to null, so that the number of items still matches the
            // count.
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
        packed(9, 5, [&](const Value& item) {
            auto* i = item.As<std::int32_t>();
            // Items keep their own tags and shortest forms; the 9 above only names the element
            // type, and 5 bytes is the longest an item can take.
            Add(i ? *i : 0);
        });
        break;
    case TypeCode::String:
        packed(48, 3, [&](const Value& item) {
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
            // No tag per item: three floats take 99, 14 and twelve bytes of data.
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
        // The remaining types, records and nested arrays among them. The items carry their own
        // tags and are not compared with the declared element type.
        AddCount(96, 2, n);
        AddType(e);
        AddItems(array.items);
        break;
    }
    Leave();
}

} // namespace
} // namespace BinMsgDetail

// ---- entry point ----------------------------------------------------------------------------------------

Platform::ErrorOr<std::vector<std::uint8_t>> BinMsg::Encode(const Value& o, int estimateSize) {
    // One buffer for each thread, so calls on different threads share nothing and need no lock,
    // and a later call can reuse the memory.
    thread_local BinMsgDetail::Scratch scratch;
    struct Trim {
        BinMsgDetail::Scratch& scratch;
        ~Trim() { scratch.Trim(); }
    } trim{scratch}; // after the writer is gone, also when it fails
    try {
        // Clamped before the cast, because a negative estimate would turn into an enormous size;
        // the upper end is 64 MiB.
        BinMsgDetail::Writer writer(scratch, static_cast<std::size_t>(std::clamp(estimateSize, 0, 1 << 26)));
        writer.Add(o);
        return writer.Finish();
    } catch (const BinMsgDetail::Failure& failure) {
        // Failures of the format and of memory come back as errors, and the partly written message
        // is dropped with the writer.
        return Platform::Error(failure.what());
    } catch (const std::bad_alloc&) {
        return Platform::Error("the value is too large to encode");
    }
}

} // namespace Persistence
