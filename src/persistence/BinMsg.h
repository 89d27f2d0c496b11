#pragma once
// BinMsg: the compact, self-describing binary encoding of a Value tree (the Prefs record files).
//
//   bytes 0-1  size hints of the string and record tables (counter, capped at 65535, >> 8)
//   bytes 2-5  zero
//   byte  6..  the root value: a one-byte tag, then its payload (little-endian)
//
// Short strings (1 to 255 UTF-16 code units) and records met again in one message are written once and
// referenced by number after. Decode uses a fresh codec and Encode a writer with working memory of its thread,
// so calls may run on any thread.
//
// The reader trusts nothing in its input: a count larger than the bytes left, a reference to an entry not
// yet read, a type code or record type it cannot resolve, nesting deeper than MAX_DEPTH or a message that
// ends inside a value gives an error, never a partial value. Unassigned tags read as null.
//
// Index: entry points | reader

#include "persistence/BinMsgValue.h"
#include "persistence/RecordTypes.h"

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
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

    // ---- reader ----
    // The writer is a class of its own in BinMsg.cpp: a codec object holds only what reading needs.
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
    void Enter();
    void Leave() { --_depth; }
    [[noreturn]] void Damaged(const std::string& what) const;

    // Reader state.
    std::size_t _index = 0;
    int _stringCounter = 0;
    int _objectCounter = 0;
    std::span<const std::uint8_t> _input;   // the message
    std::vector<std::string_view> _strings; // string table (views into _input or _ownedStrings)
    std::vector<RecordPtr> _objects;        // record table
    std::unordered_map<std::string, std::shared_ptr<const RecordType>> _types;
    std::vector<std::unique_ptr<std::string>> _ownedStrings; // decoded strings that _strings refers to
    int _depth = 0;
    DecodeOptions _options;
};

} // namespace Persistence
