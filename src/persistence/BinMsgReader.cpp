/*
 * Turns the bytes of one message into a Value tree by recursive descent. Decode answers messages
 * too short to hold a root value itself, otherwise it starts a Reader, whose Get reads a tag and
 * passes the payload to the method for that kind; containers and records come back to Get for
 * their parts. These methods share one read position and two tables that number short strings and
 * records as their reading finishes, so bytes must be consumed strictly in sequence for later
 * references to resolve. Damage found at any depth is thrown as a Failure and becomes an Error in
 * Decode.
 */
#include "persistence/BinMsg.h"
#include "persistence/BinMsgFailure.h"
#include "persistence/BinMsgWords.h"
#include "platform/io/Utf8.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

// Index: text | reader | entry point

namespace Persistence {
namespace BinMsgDetail {
namespace {

// ---- text -----------------------------------------------------------------------------------------------

// UTF-16 code units to UTF-8; a pair of surrogate halves joins into one code point, a lone half keeps its
// three-byte form.
class Utf8Builder {
public:
    explicit Utf8Builder(std::size_t reserve) { _out.reserve(reserve); }
    // Takes one code unit at a time and holds back a high half until the next unit shows whether
    // it has a partner, so Finish must be called to get out a high half that ends the text.
    void Unit(char16_t u) {
        if (_pending) {
            char16_t high = _pending;
            _pending = 0;
            if (u >= 0xDC00 && u <= 0xDFFF) {
                // Each half carries ten bits: D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200
                // = 0x1F600.
                Platform::Utf8::Append(_out, 0x10000 + ((high - 0xD800u) << 10) + (u - 0xDC00u));
                return;
            }
            // The held half had no partner, so it goes out alone first; the current unit is still
            // to be handled and may itself be a new high half.
            Platform::Utf8::Append(_out, high);
        }
        if (u >= 0xD800 && u <= 0xDBFF) {
            _pending = u;
            return;
        }
        // A low half with no high half before it also ends up here and is written on its own.
        Platform::Utf8::Append(_out, u);
    }
    std::string Finish() {
        if (_pending) {
            Platform::Utf8::Append(_out, _pending);
            _pending = 0;
        }
        return std::move(_out);
    }

private:
    std::string _out;
    // The high half being held, or 0 for none; 0 is free for this because only D800 to DBFF are
    // ever stored.
    char16_t _pending = 0;
};

// ---- reader ---------------------------------------------------------------------------------------------

// One message's reading: a fresh reader per call, so its tables hold only what this message entered.
class Reader {
public:
    static constexpr int HEADER_SIZE = BinMsg::HEADER_SIZE;
    static constexpr int MAX_DEPTH = BinMsg::MAX_DEPTH;
    static constexpr int MAX_STRINGS = BinMsg::MAX_STRINGS;
    static constexpr int MAX_SHORT_STRING = BinMsg::MAX_SHORT_STRING;

    explicit Reader(DecodeOptions options) : _options(options) {}
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    Value DecodeValue(std::span<const std::uint8_t> data);

private:
    // Converts to the next value read, so that a container builds it in place instead of moving it in.
    struct NextValue {
        Reader& codec;
        // The conversion itself reads from the message, so each NextValue must be converted
        // exactly once and in message order; a second conversion would consume the value after it.
        operator Value() const { return codec.Get(); } // NOLINT(google-explicit-constructor)
    };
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
    // _index never passes the end, because each advance follows a check of the bytes left, so this
    // unsigned subtraction cannot wrap. New code that moves _index must check first as well.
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
    // Kept equal to the size of _strings by EnterString, and used to stop at MAX_STRINGS.
    int _stringCounter = 0;
    int _objectCounter = 0;
    std::span<const std::uint8_t> _input;   // the message
    // A string's position here is its reference number. The views into _input need the caller's
    // buffer to stay alive and unchanged while the reader works.
    std::vector<std::string_view> _strings; // string table (views into _input or _ownedStrings)
    // A record's position here is its reference number; records enter when their last field has
    // been read.
    std::vector<RecordPtr> _objects;        // record table
    // Record types already looked up for this message, keyed by type name alone; GetObject and
    // GetType share it, so a type is resolved once however many records use it.
    std::unordered_map<std::string, std::shared_ptr<const RecordType>> _types;
    // Held through pointers because a growing vector moves its elements, and a moved std::string
    // may keep short text inside itself; views into it would then dangle.
    std::vector<std::unique_ptr<std::string>> _ownedStrings; // decoded strings that _strings refers to
    int _depth = 0;
    const DecodeOptions _options;
};

// Counts open arrays, lists, tables and records; plain values do not count. With a limit of 64,
// the 64th nested container is accepted and the 65th throws, which bounds the recursion through
// Get and so the stack a message can use.
void Reader::Enter() {
    if (++_depth > MAX_DEPTH) {
        --_depth;
        throw Failure("values nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
    }
}

// ---- reader ---------------------------------------------------------------------------------------------

void Reader::Damaged(const std::string& what) const {
    // The position is where reading stood when the damage was noticed, which can lie after the
    // start of the faulty value.
    throw Failure(what + " (at byte " + std::to_string(_index) + ")");
}

inline void Reader::Need(std::size_t bytes) const {
    if (Left() < bytes) {
        Damaged("the message ends inside a value");
    }
}

inline std::uint8_t Reader::Next() {
    Need(1);
    return _input[_index++];
}

std::uint16_t Reader::GetUShort() {
    Need(2);
    // The low byte comes first: 34 12 gives 0x1234.
    auto v = static_cast<std::uint16_t>(_input[_index] | (_input[_index + 1] << 8));
    _index += 2;
    return v;
}

std::int16_t Reader::GetShort() {
    return static_cast<std::int16_t>(GetUShort());
}

std::uint32_t Reader::GetUInt() {
    Need(4);
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        // Each byte is widened to unsigned before the shift, since shifting a promoted int by 24
        // could reach its sign bit.
        v |= static_cast<std::uint32_t>(_input[_index + i]) << (8 * i);
    }
    _index += 4;
    return v;
}

std::int32_t Reader::GetInt32() {
    return static_cast<std::int32_t>(GetUInt());
}

std::uint64_t Reader::GetULong() {
    Need(8);
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) {
        v |= static_cast<std::uint64_t>(_input[_index + i]) << (8 * i);
    }
    _index += 8;
    return v;
}

std::int64_t Reader::GetLong() {
    return static_cast<std::int64_t>(GetULong());
}
float Reader::GetFloat() {
    return std::bit_cast<float>(GetUInt());
}
double Reader::GetDouble() {
    return std::bit_cast<double>(GetULong());
}

DateTime Reader::GetDate() {
    // The seconds are unsigned, so a date before EPOCH_1980 cannot occur and the range ends about
    // 136 years after it.
    return DateTime{EPOCH_1980 + std::chrono::seconds(GetUInt())};
}

Platform::Vector3 Reader::GetVector3() {
    float x = GetFloat();
    float y = GetFloat();
    float z = GetFloat();
    return {x, y, z};
}

// Reads the payload of an int32 whose tag is already consumed. Tag 7 is an unsigned byte (0 to
// 255), tag 8 a signed 16-bit number, and anything else is taken as four bytes, so callers must
// have made sure the tag is 7, 8 or 9. The bytes 7 C8 give 200, and 8 FF FF gives -1.
std::int32_t Reader::GetInt(std::uint8_t b) {
    switch (b) {
    case 7:
        return Next();
    case 8:
        return GetShort();
    default:
        return GetInt32();
    }
}

std::int32_t Reader::GetIntValue(const char* what) {
    std::uint8_t tag = Next();
    if (tag < 7 || tag > 9) {
        Damaged(std::string(what) + " is not an int32 value");
    }
    return GetInt(tag);
}

std::string Reader::GetName(const char* what) {
    // Goes through Get so that a name may also be a string reference; names written in full enter
    // the string table like other short strings, which keeps the numbering in step.
    Value name = Get();
    auto* text = name.As<std::string>();
    if (!text) {
        Damaged(std::string(what) + " is not a string");
    }
    return std::move(*text);
}

// The low five bits of the tag either are the count or select how many further bytes complete it,
// with the high byte first, unlike the other numbers of the format. Tag 0x32 has field 18, so with
// a next byte of 0x10 the count is 2 * 256 + 16 = 528. The largest result is 3 * 16777216 +
// 16777215 = 67108863, which is MAX_COUNT, so a count always fits an int32.
inline std::int64_t Reader::GetCount(std::uint8_t tag) {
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

inline void Reader::EnterString(std::string_view text) {
    // Past the limit a string is still read but gets no number. The writer has to stop numbering
    // at the same point, or later references would name other strings.
    if (_stringCounter < MAX_STRINGS) {
        _strings.push_back(text);
        ++_stringCounter;
    }
}

Value Reader::GetStringReference(std::uint32_t n) {
    if (n >= _strings.size()) {
        Damaged("string reference " + std::to_string(n) + " names no string read so far");
    }
    return Value(_strings[n]);
}

Value Reader::DecodeValue(std::span<const std::uint8_t> data) {
    _input = data;
    // The header's hints only size the tables up front; a damaged hint cannot make them large.
    _strings.reserve(std::min<std::size_t>(data[0] * 256u + 256u, data.size()));
    // A record takes at least five bytes (its tag, two one-byte names and a two-byte field count),
    // so a quarter of the message size is more than the table can need.
    _objects.reserve(std::min<std::size_t>(data[1] * 256u + 256u, data.size() / 4));
    _index = HEADER_SIZE;
    return Get();
}

// Reads one complete value and leaves _index just behind it. Tags from 32 up carry a kind in the
// top three bits and a count in the low five; smaller tags name a single value or a reference.
Value Reader::Get() {
    std::uint8_t tag = Next();
    if (tag >= 32) {
        // Tag 0x25 splits into kind 32 and count 5: five bytes of one-byte text follow.
        int code = tag & 0xE0;
        // These two kinds are unassigned, and only the tag byte is consumed for them because the
        // return comes before GetCount.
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
        // Only the stored form is short: the cast keeps the value's kind UInt32, the same as for
        // tag 11.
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
        // Separate statements fix the reading order; as arguments of one parenthesised call, the
        // two reads could run in either order.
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
        // Each channel is stored as one byte and scaled to the range 0 to 1, so 255 becomes 1.0
        // and 51 becomes 0.2.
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
        // Hands out the pointer kept in the table, so the places that refer to a record share one
        // object instead of getting copies.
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
        // Two bytes reach the first 1024 strings: tag 29 followed by 5 is (29 - 28) * 256 + 5 =
        // 261. Tag 27 spends three bytes and reaches the whole table.
        return GetStringReference((tag - 28u) * 256u + Next());
    default: // 26: unassigned
        return {};
    }
}

std::string_view Reader::Latin1ToUtf8(std::string_view text) {
    // Bytes above 0x7F in the ASCII form stand for the code units of the same number.
    Utf8Builder builder(text.size() * 2);
    for (char c : text) {
        builder.Unit(static_cast<unsigned char>(c));
    }
    _ownedStrings.push_back(std::make_unique<std::string>(builder.Finish()));
    return *_ownedStrings.back();
}

inline Value Reader::GetAscii(std::int64_t count) {
    // Checked before the view is formed and _index moves, as nothing after this point looks at the
    // bounds again.
    if (count > static_cast<std::int64_t>(Left())) {
        Damaged("a string longer than the message");
    }
    std::string_view text(reinterpret_cast<const char*>(_input.data() + _index), static_cast<std::size_t>(count));
    _index += static_cast<std::size_t>(count);
    if (!IsAscii(text)) {
        text = Latin1ToUtf8(text);
    }
    // The limit applies to the count of code units in the message, not to the length in UTF-8,
    // which may be larger after the conversion. Empty strings get no number either.
    if (count >= 1 && count <= MAX_SHORT_STRING) {
        EnterString(text);
    }
    return Value(text);
}

// Here count is a number of UTF-16 code units, each stored in one to three bytes, so the end of
// the text is known only once all units are read.
Value Reader::GetUnicode(std::int64_t count) {
    // A unit takes at least one byte, so a larger count cannot be honest; this also bounds the
    // memory reserved below.
    if (count > static_cast<std::int64_t>(Left())) {
        Damaged("a string longer than the message");
    }
    Utf8Builder builder(static_cast<std::size_t>(count) * 3);
    for (std::int64_t i = 0; i < count; ++i) {
        std::uint8_t b = Next();
        if (b < 0x80) {
            builder.Unit(b);
        } else if (b < 0xE0) {
            std::uint8_t c = Next();
            // C3 A9 gives (3 << 6) | 0x29 = 0xE9.
            builder.Unit(static_cast<char16_t>(((b & 0x3F) << 6) | (c & 0x3F)));
        } else {
            std::uint8_t c = Next();
            std::uint8_t d = Next();
            // E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC. A code point above FFFF arrives as two
            // such units, which the builder joins.
            builder.Unit(static_cast<char16_t>(((b & 0x0F) << 12) | ((c & 0x3F) << 6) | (d & 0x3F)));
        }
    }
    std::string text = builder.Finish();
    // The table needs a copy of its own, since the text itself moves into the result; testing the
    // limit here avoids keeping a copy that could not be numbered.
    if (count >= 1 && count <= MAX_SHORT_STRING && _stringCounter < MAX_STRINGS) {
        _ownedStrings.push_back(std::make_unique<std::string>(text));
        EnterString(*_ownedStrings.back());
    }
    return Value(std::move(text));
}

Value Reader::GetArrayList(std::int64_t count) {
    // An item takes at least one byte, so this test keeps the reserve below within proportion to
    // the message size.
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

Value Reader::GetHashtable(std::int64_t count) {
    // A table entry is two values of at least one byte each.
    if (count * 2 > static_cast<std::int64_t>(Left())) {
        Damaged("a table longer than the message");
    }
    Enter();
    Table table;
    table.Reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        // Nothing is read until the arguments are converted, so the order of those two conversions
        // decides which value of the pair comes first in the message.
        table.Emplace(NextValue{*this}, NextValue{*this});
    }
    Leave();
    return table;
}

Value Reader::GetOtherObject() {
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
    // Other sub-codes read as null, with only the sub-code byte consumed.
    return {};
}

// Reads module name, type name, field count and then name and value pairs. The record enters the
// table only after its last field, so nested records get lower numbers than the one that holds
// them, and a field cannot refer to the record it is part of.
Value Reader::GetObject() {
    Enter();
    std::string module = GetName("a record's module name");
    std::string type = GetName("a record's type name");
    std::int32_t count = GetIntValue("a record's field count");
    // Compared in 64 bits: a field needs at least a byte for its name and one for its value, and
    // doubling a large int32 could overflow.
    if (count < 0 || count * 2ll > static_cast<std::int64_t>(Left())) {
        Damaged("a record with more fields than the message holds");
    }
    RecordPtr record;
    if (_options.genericRecords) {
        record = Record::Make(std::move(module), std::move(type), {});
    } else {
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
        // Looked up only after the value has been read; the name must be kept until then, since
        // reading the value can run through any number of nested records.
        Value* field = record->Field(name);
        // A generic record has no declared fields, so a new name is appended and a name met again
        // replaces the earlier value.
        if (_options.genericRecords) {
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
        // A field whose default is null has no kind to compare with and accepts a value of any
        // kind.
        if (!field->IsNull() && field->GetKind() != value.GetKind()) {
            Damaged("field " + name + " of " + record->type + " holds a value of another kind");
        }
        *field = std::move(value);
    }
    Leave();
    _objects.push_back(record);
    ++_objectCounter;
    return record;
}

// Resolves an element type from its code t, which the caller has already consumed. Codes 56 to 59
// wrap the type that follows in an array of rank 1 to 4; they are gathered in a loop, not by
// recursion, and capped because Enter does not count them.
ElementTypePtr Reader::GetType(std::uint8_t t) {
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
        // Stricter than GetOtherObject, which reads an unknown sub-code as null: an element type
        // has no such fallback.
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
        // Resolving the type here makes an array of an unknown record type fail even when it has
        // no items. Generic reading skips this and keeps just the names.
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
    // Applied from the last code back to the first, because the first one read is the outermost
    // array. Codes 56, 57, 7 give ranks {1, 2}: Int32 is wrapped in rank 2 first, then that in
    // rank 1.
    for (auto rank = ranks.rbegin(); rank != ranks.rend(); ++rank) {
        type = ElementType::ArrayOf(std::move(type), *rank);
    }
    return type;
}

// The byte after the count selects the layout: packed items without a full value each, several
// lengths followed by an element type, a queue or stack, or an element type followed by full
// values.
Value Reader::GetArray(std::int64_t count) {
    std::uint8_t k = Next();
    auto left = static_cast<std::int64_t>(Left());
    auto needPacked = [&](std::int64_t width) {
        // Cannot overflow: count is below 2^26 and the widest item is 12 bytes.
        if (count * width > left) {
            Damaged("an array longer than the message");
        }
    };
    auto fullValues = [&](Array& array, std::int64_t total) {
        // Uses the bytes left now, not the figure taken at the start, because lengths and an
        // element type may have been read in between.
        if (total > static_cast<std::int64_t>(Left())) {
            Damaged("an array longer than the message");
        }
        array.items.reserve(static_cast<std::size_t>(total));
        for (std::int64_t i = 0; i < total; ++i) {
            array.items.emplace_back(NextValue{*this});
        }
    };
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
        // This and the colour readers index _input without a check of their own; they rely on
        // needPacked having covered count times the width.
        result = packed(TypeCode::Bool, 1, [&] { return Value(_input[_index++] == 1); });
        break;
    case 3:
        result = packed(TypeCode::Byte, 1, [&] { return Value(_input[_index++]); });
        break;
    case 9:
        // The width of 1 is only a lower bound, as each item has its own tag and a payload of up
        // to four bytes; Next and GetInt check the rest as they go.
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
        // The count in the tag is the first length, and rank - 1 more follow as int32 values: k of
        // 33 means rank 2, 34 rank 3 and 35 rank 4.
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
            // Lengths 3 and 4 take total from 1 to 3 to 12, and the 12 items then follow as one
            // flat run.
            total = empty ? 0 : std::min(total * length, limit);
        }
        if (total > static_cast<std::int64_t>(Left())) {
            Damaged("an array longer than the message");
        }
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
        // Items are full values so that references and nulls can appear among them; other kinds
        // have to be ruled out afterwards.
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
        // Code 0 is the element type Any; other codes go to GetType, which throws for those that
        // name no type.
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

} // namespace
} // namespace BinMsgDetail

// ---- entry point ----------------------------------------------------------------------------------------

Platform::ErrorOr<Value> BinMsg::Decode(std::span<const std::uint8_t> data, DecodeOptions options) {
    // Six header bytes and at least one tag byte are needed; this must come before DecodeValue,
    // which reads the header without a check.
    if (data.size() < HEADER_SIZE + 1) {
        return Value();
    }
    BinMsgDetail::Reader reader(options);
    try {
        return reader.DecodeValue(data);
    } catch (const BinMsgDetail::Failure& failure) {
        return Platform::Error(failure.what());
    } catch (const std::bad_alloc&) {
        return Platform::Error("the message is too large to decode");
    }
}

} // namespace Persistence
