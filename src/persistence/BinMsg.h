#pragma once
// BinMsg: the compact, self-describing binary encoding of a Value tree (the Prefs record files).
//
//   bytes 0-1  size hints of the string and record tables (counter, capped at 65535, >> 8)
//   bytes 2-5  zero
//   byte  6..  the root value: a one-byte tag, then its payload (little-endian)
//
// Short strings (1 to 255 UTF-16 code units) and records met again in one message are written once and
// referenced by number after. Encode and Decode each use a fresh codec, so calls may run on any thread.
//
// The reader trusts nothing in its input: a count larger than the bytes left, a reference to an entry not
// yet read, a type code or record type it cannot resolve, nesting deeper than MAX_DEPTH or a message that
// ends inside a value gives an error, never a partial value. Unassigned tags read as null.
//
// Index: entry points | writer | reader

#include "persistence/BinMsgValue.h"
#include "persistence/RecordTypes.h"

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Persistence {

class BinMsgError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DecodeOptions {
    // Read every record as a generic record (its fields as found) instead of resolving its type: for tools.
    bool genericRecords = false;
};

struct DecodeResult {
    Value value;       // null for an empty or too short message
    std::string error; // empty on success
    bool Ok() const { return error.empty(); }
};

class BinMsg {
public:
    static constexpr int HEADER_SIZE = 6;
    static constexpr int MAX_DEPTH = 64;
    static constexpr std::int64_t MAX_COUNT = (1 << 26) - 1;
    static constexpr int MAX_STRINGS = 65536;
    static constexpr int MAX_SHORT_STRING = 255;

    // The whole message for `o`; `estimateSize` is the caller's guess of its size in bytes. Throws
    // BinMsgError for what the format cannot hold (a record cycle, a count above MAX_COUNT, nesting
    // deeper than MAX_DEPTH, an array of rank above 4 or whose items do not match its lengths).
    static std::vector<std::uint8_t> Encode(const Value& o, int estimateSize = 256);
    static DecodeResult Decode(std::span<const std::uint8_t> data, DecodeOptions options = {});
    static DecodeResult Decode(std::string_view data, DecodeOptions options = {}) {
        return Decode(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()), options);
    }

    ~BinMsg() = default;
    BinMsg(const BinMsg&) = delete;
    BinMsg& operator=(const BinMsg&) = delete;

private:
    BinMsg() = default;

    // ---- writer ----
    // The writer's string table: open addressing with linear probing. A slot of four bytes holds the top
    // bits of the string's hash and its number + 1 (0: empty), so a probe that misses reads no string; the
    // entries, by number, point at the strings of the value being written (it stays unchanged meanwhile). Sized from
    // the caller's estimate, so that most messages never grow it; small messages stay in the inline arrays.
    class StringTable {
    public:
        struct Probe {
            int number;       // the string's number, or -1
            std::size_t slot; // where Insert puts it when it is new
        };

        StringTable() = default;
        StringTable(const StringTable&) = delete;
        StringTable& operator=(const StringTable&) = delete;

        void Reset(std::size_t estimateSize);
        Probe Find(std::string_view s, std::uint32_t hash) const { return Find(_slots, _entries, _mask, s, hash); }
        // Enters `s` under the next number (the count so far) at the slot of a Find that missed.
        void Insert(const std::string& s, std::uint32_t hash, std::size_t slot);

    private:
        friend class BinMsg; // AddAsciiRun keeps the table's state in locals

        static Probe Find(const std::uint32_t* slots, const std::string* const* entries, std::size_t mask,
                          std::string_view s, std::uint32_t hash);
        // Numbers + 1 take the low 17 bits (the table holds at most 65536 strings), the hash's top bits the rest.
        static constexpr std::uint32_t NUMBER_BITS = 0x1FFFF;
        static constexpr std::size_t INLINE_SLOTS = 64;
        static constexpr std::size_t MAX_INITIAL_SLOTS = 8192;
        void Allocate(std::size_t slots);
        std::size_t Grow(std::string_view s, std::uint32_t hash); // the slot for `s` in the grown table
        std::uint32_t* _slots = nullptr;
        const std::string** _entries = nullptr; // by number; room for half the slots: the table grows before
        std::size_t _mask = 0;
        std::uint32_t _count = 0;
        std::unique_ptr<std::uint32_t[]> _heapSlots;
        std::unique_ptr<const std::string*[]> _heapEntries;
        // Set by Reset: a decoder never pays for them.
        std::uint32_t _inlineSlots[INLINE_SLOTS];
        const std::string* _inlineEntries[INLINE_SLOTS / 2];
    };

    void EncodeValue(const Value& o, int estimateSize);
    void Add(const Value& o);
    void Add(std::int32_t v);
    void Add(std::uint32_t v);
    void Add(const DateTime& v);
    void Add(const Platform::Color& v);
    void AddItem(const Value& o); // Add, with strings (most items) first
    void AddItems(const std::vector<Value>& items);
    const Value* AddAsciiRun(const Value* it, const Value* end);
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
    void Reserve(std::size_t bytes) {
        if (static_cast<std::size_t>(_outEnd - _out) < bytes) {
            IncreaseDataSize(bytes);
        }
    }
    void Put(std::uint8_t b) { *_out++ = b; }
    void Put16(std::uint16_t v);
    void Put32(std::uint32_t v);
    void Put64(std::uint64_t v);
    void Enter();
    void Leave() { --_depth; }

    // ---- reader ----
    // Converts to the next value read, so that a container builds it in place instead of moving it in.
    struct NextValue {
        BinMsg& codec;
        operator Value() const { return codec.Get(); } // NOLINT(google-explicit-constructor)
    };
    Value DecodeValue(std::span<const std::uint8_t> data);
    Value Get();
    Value GetArray(std::int64_t count);
    Value GetArrayList(std::int64_t count);
    Value GetHashtable(std::int64_t count);
    Value GetAscii(std::int64_t count);
    std::string_view Latin1ToUtf8(std::string_view text); // kept alive by _ownedStrings
    Value GetUnicode(std::int64_t count);
    Value GetObject();
    Value GetOtherObject();
    Value GetStringReference(std::uint32_t n);
    ElementTypePtr GetType(std::uint8_t t);
    std::int32_t GetInt(std::uint8_t b);
    std::int32_t GetIntValue(const char* what); // a tag byte and GetInt; anything but an int32 is damage
    std::string GetName(const char* what);      // a string value
    std::int64_t GetCount(std::uint8_t tag);
    std::uint8_t Next();
    void Need(std::size_t bytes) const;
    std::size_t Left() const { return _input.size() - _index; }
    std::int16_t GetShort();
    std::uint16_t GetUShort();
    std::int32_t GetInt32();
    std::uint32_t GetUInt();
    std::int64_t GetLong();
    std::uint64_t GetULong();
    float GetFloat();
    double GetDouble();
    DateTime GetDate();
    Platform::Vector3 GetVector3();
    void EnterString(std::string_view text);
    [[noreturn]] void Damaged(const std::string& what) const;

    // Codec state.
    std::size_t _index = 0;
    int _stringCounter = 0;
    int _objectCounter = 0;
    std::vector<std::uint8_t> _data;        // writer's buffer
    std::uint8_t* _out = nullptr;           // writer's next byte in _data
    std::uint8_t* _outEnd = nullptr;        // the end of _data
    std::span<const std::uint8_t> _input;   // reader's message
    std::vector<std::string_view> _strings; // reader's string table (views into _input or _ownedStrings)
    std::vector<RecordPtr> _objects;        // reader's record table
    StringTable _usedStrings;               // writer's string table
    std::unique_ptr<std::unordered_map<const Record*, int>> _usedObjects;
    std::unordered_map<std::string, std::shared_ptr<const RecordType>> _types;
    std::vector<std::unique_ptr<std::string>> _ownedStrings; // decoded strings that _strings refers to
    std::unordered_set<const Record*> _writing;              // records whose fields are being written (cycle guard)
    int _depth = 0;
    DecodeOptions _options;
};

} // namespace Persistence
