/*
 * Holds the binary message format to fixed hex bodies for what the writer must produce, to round
 * trips for what the reader must give back, and to hand-made bodies, damaged ones included, that
 * go straight to the reader. Repeated strings and records become references by order of first
 * appearance within a message, so many expected bytes depend on what was written earlier in it.
 * Tests that decode a sticker register its type first, because decoding looks record types up.
 */
#include "persistence/BinMsg.h"
#include "persistence/BinMsgTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace Persistence {
namespace {

using namespace Testing;
using namespace std::chrono;

// Pear has the underlying value 1, yet the byte table below expects 00, the null tag: an
// enumeration is written without its number.
enum class Fruit { Apple, Pear };

Table OneEntry(const char* key, Value value) {
    Table table;
    table.Set(Value(key), std::move(value));
    return table;
}

// The defaults also fix what a field may hold. Text in count is a decode error, while the null
// default of next accepts a record as well as null.
void RegisterSticker() {
    RecordTypes::Register({"Game", "Garden.Sticker", {{"name", std::string()}, {"count", 0}, {"next", Value()}}});
}

RecordPtr Sticker(std::string name, int count, Value next = {}) {
    return Record::Make("Game", "Garden.Sticker", {{"name", std::move(name)}, {"count", count}, {"next", next}});
}

// Uses EXPECT because ASSERT returns without a value and so cannot stand in a function that
// returns one. A decode error is recorded and gives null, so the caller's comparison still runs.
Value RoundTrip(const Value& value) {
    auto decoded = BinMsg::Decode(Encoded(value));
    EXPECT_FALSE(decoded.IsError()) << decoded.GetError().Message();
    return std::move(decoded).ValueOr(Value());
}

// The number makes every item distinct, so in a message that starts with them item i takes place i
// in the string table: Strings(1025) fills places 0 to 1024.
List Strings(int count, const std::string& prefix = "s") {
    List list;
    for (int i = 0; i < count; ++i) {
        list.emplace_back(prefix + std::to_string(i));
    }
    return list;
}

std::string HexRepeat(char c, int count) {
    std::string hex;
    for (int i = 0; i < count; ++i) {
        hex += (i ? " " : "") + ToHex({static_cast<std::uint8_t>(c)});
    }
    return hex;
}

struct ByteCase {
    const char* name;
    Value value;
    const char* body; // hex after the six header bytes
};

// An int32 takes the narrowest form that holds it, low byte first. The one-byte form 07 is
// unsigned and the two-byte form 08 is signed: 255 is 07 FF, but -1 becomes 08 FF FF, and 32768 is
// past the signed limit and needs four bytes after 09. Short strings carry their length in the
// tag: 23 starts three ASCII bytes, while 41 and 42 count UTF-16 code units, not bytes.
TEST(BinMsgTest, WritesEachValueInItsExactBytes) {
    RegisterSticker();
    auto sticker = Sticker("a", 1);
    std::string sixteen(16, 'x');
    const ByteCase cases[] = {
        {"null", Value(), "00"},
        {"session table", OneEntry("Session", 3), "C1 27 53 65 73 73 69 6F 6E 07 03"},
        {"int32 255", 255, "07 FF"},
        {"int32 256", 256, "08 00 01"},
        {"int32 -1", -1, "08 FF FF"},
        {"int32 -32768", -32768, "08 00 80"},
        {"int32 32768", 32768, "09 00 80 00 00"},
        {"int32 -32769", -32769, "09 FF 7F FF FF"},
        {"uint32 65535", 65535u, "0A FF FF"},
        {"uint32 65536", 65536u, "0B 00 00 01 00"},
        {"true", true, "01"},
        {"false", false, "02"},
        {"byte", std::uint8_t{0xAB}, "03 AB"},
        {"character", u'\u00E9', "04 E9 00"},
        {"int16", std::int16_t{-2}, "05 FE FF"},
        {"int64", std::int64_t{-2}, "0C FE FF FF FF FF FF FF FF"},
        {"float32 1.5", 1.5f, "0E 00 00 C0 3F"},
        {"float64 -2", -2.0, "0F 00 00 00 00 00 00 00 C0"},
        {"ascii string", "abc", "23 61 62 63"},
        {"repeated string", List{"abc", "abc"}, "82 23 61 62 63 1C 00"},
        {"non-ascii string", "\u00E9", "41 C3 A9"},
        {"empty strings are never referenced", List{"", ""}, "82 20 20"},
        {"enumeration", Fruit::Pear, "00"},
        {"float color", Platform::Color(1.0f, 0.5f, 0.0f, 1.0f), "14 FF 7F 00 FF"},
        {"byte color", Color32{1, 2, 3, 4}, "15 01 02 03 04"},
        {"quaternion", Platform::Quaternion(0, 0, 0, 1), "17 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 80 3F"},
        {"stack", Stack{{1, 2}}, "62 28 07 01 07 02"},
        {"queue", Queue{{1, 2}}, "62 27 07 01 07 02"},
        {"record written once, then referenced", List{sticker, sticker},
         "82 19 24 47 61 6D 65 2E 47 61 72 64 65 6E 2E 53 74 69 63 6B 65 72 07 03 24 6E 61 6D 65 21 61 25 63 6F 75 "
         "6E 74 07 01 24 6E 65 78 74 00 18 07 00"},
        {"supplementary character as two surrogate halves", "\U0001F600", "42 ED A0 BD ED B8 80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BodyHex(c.value), c.body) << c.name;
    }
    EXPECT_EQ(ToHex(Encoded(Value())), "00 00 00 00 00 00 00");
    EXPECT_EQ(BodyHex(std::string(sixteen)).substr(0, 5), "30 10");
}

// A value needs at least one byte after the six header bytes; anything up to the bare header is
// null, not an error. The seven-byte message is null for another reason: its one body byte is the
// null tag.
TEST(BinMsgTest, ShortMessagesReadAsNull) {
    for (std::size_t size : {0, 2, 3, 6}) {
        auto decoded = BinMsg::Decode(std::vector<std::uint8_t>(size, 0));
        EXPECT_TRUE(!decoded.IsError() && decoded->IsNull()) << size;
    }
    auto seven = BinMsg::Decode(Hex("00 00 00 00 00 00 00"));
    EXPECT_TRUE(!seven.IsError() && seven->IsNull());
}

TEST(BinMsgTest, EveryKindComesBackUnchanged) {
    RegisterSticker();
    auto when = DateTime{sys_days(2024y / 5 / 17) + hours(13) + minutes(4) + seconds(5)};
    Array grid;
    grid.element = ElementType::Of(TypeCode::Int32);
    // The lengths must multiply to the item count, 3 x 2 = 6 here and 2 x 3 x 4 = 24 for the cube,
    // or the writer refuses the array.
    grid.lengths = {3, 2};
    grid.items = {1, 2, 3, 4, 5, -6};
    Array cube;
    cube.element = ElementType::Of(TypeCode::Float64);
    cube.lengths = {2, 3, 4};
    for (int i = 0; i < 24; ++i) {
        cube.items.emplace_back(i * 0.5);
    }
    Array jagged;
    jagged.element = ElementType::ArrayOf(ElementType::Of(TypeCode::Byte));
    jagged.lengths = {2};
    jagged.items = {Array::Of(TypeCode::Byte, {std::uint8_t{1}}), Array::Of(TypeCode::Byte, {})};
    Array stickers;
    stickers.element = ElementType::RecordOf("Game", "Garden.Sticker");
    stickers.lengths = {1};
    stickers.items = {Sticker("in array", 9)};
    Table mixedKeys;
    mixedKeys.Set(1, "one");
    mixedKeys.Set("two", 2.0);
    mixedKeys.Set(Value(), List{});

    const std::pair<const char*, Value> cases[] = {
        {"null", Value()},
        {"bool", true},
        {"byte", std::uint8_t{200}},
        {"character", u'\uFFFF'},
        {"int16", std::int16_t{-32768}},
        {"uint16", std::uint16_t{65535}},
        {"int32 min", std::numeric_limits<std::int32_t>::min()},
        {"uint32 max", std::numeric_limits<std::uint32_t>::max()},
        {"int64", std::numeric_limits<std::int64_t>::min()},
        {"uint64", std::numeric_limits<std::uint64_t>::max()},
        {"float32", -0.125f},
        {"float64", 1e300},
        {"date-time", when},
        {"vector2", Platform::Vector2(1, -2)},
        {"vector3", Platform::Vector3(1, 2, 3)},
        {"vector4", Vector4{1, 2, 3, 4}},
        {"float color", Platform::Color(1, 0, 1, 0)},
        {"byte color", Color32{9, 8, 7, 6}},
        {"rectangle", Rect{1, 2, 3, 4}},
        {"quaternion", Platform::Quaternion(0.5f, 0.5f, 0.5f, 0.5f)},
        {"box", Bounds{{1, 2, 3}, {4, 5, 6}}},
        {"string with every form", "a\u00E9\u4E2D\U0001F600"},
        {"list", List{1, "x", List{true}}},
        {"table with keys of several kinds", mixedKeys},
        {"stack", Stack{{"bottom", "top"}}},
        {"queue", Queue{{"head", 2, "tail"}}},
        {"record", Sticker("star", 3, Sticker("inner", 4))},
        {"bool array", Array::Of(TypeCode::Bool, {true, false, true})},
        {"byte array", Array::Of(TypeCode::Byte, {std::uint8_t{0}, std::uint8_t{255}})},
        {"negative int32 array", Array::Of(TypeCode::Int32, {-1, -300, -70000, 5})},
        {"string array", Array::Of(TypeCode::String, {"a", Value(), "a", ""})},
        {"float array", Array::Of(TypeCode::Float32, {1.5f, -2.0f})},
        {"vector2 array", Array::Of(TypeCode::Vector2, {Platform::Vector2(1, 2)})},
        {"vector3 array", Array::Of(TypeCode::Vector3, {Platform::Vector3(1, 2, 3)})},
        {"float color array", Array::Of(TypeCode::FloatColor, {Platform::Color(0, 1, 0, 1)})},
        {"byte color array", Array::Of(TypeCode::ByteColor, {Color32{1, 2, 3, 4}})},
        {"float64 array", Array::Of(TypeCode::Float64, {0.1, -0.2})},
        {"vector4 array", Array::Of(TypeCode::Vector4, {Vector4{1, 2, 3, 4}})},
        {"rectangle array", Array::Of(TypeCode::Rect, {Rect{1, 2, 3, 4}})},
        {"any-value array", Array::Of(TypeCode::Any, {1, "two", Value()})},
        {"date array", Array::Of(TypeCode::DateTime, {when})},
        {"box and quaternion arrays",
         List{Array::Of(TypeCode::Box, {Bounds{}}), Array::Of(TypeCode::Quaternion, {Platform::Quaternion()})}},
        {"table, list, stack and queue arrays",
         List{Array::Of(TypeCode::Table, {Table{}}), Array::Of(TypeCode::List, {List{1}}),
              Array::Of(TypeCode::Stack, {Stack{{1}}}), Array::Of(TypeCode::Queue, {Queue{{1}}})}},
        {"3 by 2 array", grid},
        {"2 by 3 by 4 array", cube},
        {"array of arrays", jagged},
        {"record array", stickers},
    };
    for (const auto& [name, value] : cases) {
        EXPECT_EQ(RoundTrip(value), value) << name;
    }
}

TEST(BinMsgTest, CountHeadersSwitchFormAtTheirBoundaries) {
    // Pairs of item count and expected size of the count header. The items are default values,
    // null, and take one byte each, so whatever the message has beyond 6 + count is that header:
    // 16 items give 6 + 2 + 16 = 24 bytes.
    const std::pair<int, int> cases[] = {{15, 1}, {16, 2}, {2046, 2}, {2047, 3}, {262143, 3}, {262144, 4}};
    for (auto [count, headerBytes] : cases) {
        List list(static_cast<std::size_t>(count));
        auto bytes = Encoded(list);
        EXPECT_EQ(bytes.size(), BinMsg::HEADER_SIZE + headerBytes + count) << count;
        auto decoded = BinMsg::Decode(bytes);
        ASSERT_FALSE(decoded.IsError()) << decoded.GetError().Message();
        EXPECT_EQ(decoded.Value().As<List>()->size(), static_cast<std::size_t>(count));
    }
    // 2047 fits the two-byte form too, though the writer never uses it there.
    std::vector<std::uint8_t> body = {0x80 + 16 + 7, 0xFF};
    // The two bytes already there carry 7 * 256 + 255 = 2047, the high part in the tag and the low
    // part after it. The zeros added here are that many null items.
    body.resize(body.size() + 2047, 0);
    auto decoded = BinMsg::Decode(Message(body));
    ASSERT_FALSE(decoded.IsError());
    EXPECT_EQ(decoded.Value().As<List>()->size(), 2047u);
}

// Found by fuzzing: a zero length after a large one makes the array empty, however few bytes follow, and the
// writer writes it back as it was read.
TEST(BinMsgTest, AnArrayWithAZeroLengthNeedsNoItems) {
    // First length 2047 (78 07 FF), two more lengths to come (22), 0x7FFFFFFF (09 FF FF FF 7F), 0
    // (07 00), then the element type. The first two multiply to about 4.4 million million, so a
    // size check made before the last length is known would reject a valid message.
    auto message = Message(Hex("78 07 FF 22 09 FF FF FF 7F 07 00 00"));
    auto decoded = BinMsg::Decode(message);
    ASSERT_FALSE(decoded.IsError()) << decoded.GetError().Message();
    EXPECT_EQ(decoded.Value().As<Array>()->lengths, (std::vector<std::int32_t>{2047, 0x7FFFFFFF, 0}));
    EXPECT_TRUE(decoded.Value().As<Array>()->items.empty());
    EXPECT_EQ(BodyHex(decoded.Value()), ToHex(message, BinMsg::HEADER_SIZE));
}

TEST(BinMsgTest, StringReferencesUseTheShortFormUpTo1023) {
    // 1023 is 3FF in hex: its top two bits go into the tag, 1C + 3 = 1F, and FF follows. 1024 no
    // longer fits, so tag 1B is followed by both bytes of the place, 00 04. The last 14 characters
    // of hex are these two references.
    List list = Strings(1025);
    list.emplace_back("s1023");
    list.emplace_back("s1024");
    auto hex = BodyHex(list);
    EXPECT_EQ(hex.substr(hex.size() - 14), "1F FF 1B 00 04");
    EXPECT_EQ(RoundTrip(list), Value(list));
}

// Strings enter and are found in the string table from runs of short ASCII items, from table keys and from
// the general path (non-ASCII, 16 bytes and more), and a reference may cross from one to the other.
TEST(BinMsgTest, StringReferencesCrossTheWriterPaths) {
    std::string sixteen(16, 'x');
    Table keyed;
    keyed.Set("ab", "\u00E9");
    // Places go by first writing: ab is 0, the accented string 1, sixteen 2, abc 3. The table's
    // key and value are therefore two references, 1C 00 1C 01, to strings first seen as list
    // items.
    List list{"ab", "\u00E9", 1, "ab", "\u00E9", keyed, sixteen, sixteen, "abc", std::string(20, 'y'), "abc"};
    EXPECT_EQ(BodyHex(list), "8B 22 61 62 41 C3 A9 07 01 1C 00 1C 01 C1 1C 00 1C 01 30 10 " + HexRepeat('x', 16) +
                                 " 1C 02 23 61 62 63 30 14 " + HexRepeat('y', 20) + " 1C 03");
    EXPECT_EQ(RoundTrip(list), Value(list));
}

// Short strings are copied in pieces that overlap by length: every length, in a list and as a table's key and
// value, is written whole once and then referenced.
TEST(BinMsgTest, EveryShortLengthIsWrittenWholeThenReferenced) {
    for (int length = 1; length <= 17; ++length) {
        std::string text;
        for (int i = 0; i < length; ++i) {
            text += static_cast<char>('a' + i);
        }
        // Length 15 still fits the tag, as 2F. Lengths 16 and 17 need a byte of their own and give
        // 30 10 and 30 11.
        std::string whole = (length <= 15 ? ToHex({static_cast<std::uint8_t>(32 + length)})
                                          : "30 " + ToHex({static_cast<std::uint8_t>(length)})) +
                            " " + ToHex(std::vector<std::uint8_t>(text.begin(), text.end()));
        EXPECT_EQ(BodyHex(List{text, 7, text}), "83 " + whole + " 07 07 1C 00") << length;
        Table table;
        table.Set(text, text);
        EXPECT_EQ(BodyHex(table), "C1 " + whole + " 1C 00") << length;
        EXPECT_EQ(RoundTrip(List{text, table}), Value(List{text, table})) << length;
    }
}

// The estimate only sizes the buffer and the string table: a message grown from a tiny guess, or written
// into a huge one, has the same bytes.
TEST(BinMsgTest, TheEstimateChangesNoByte) {
    List list = Strings(3000, "word-");
    for (int i = 0; i < 3000; i += 7) {
        list.emplace_back("word-" + std::to_string(i)); // references, some to strings entered after a growth
    }
    list.emplace_back(Strings(40, "\u00E9"));
    list.emplace_back(Strings(40, "\u00E9"));
    auto expected = Encoded(list);
    // The expected bytes come from the default estimate of 256. These run from far below the real
    // size, through exactly that size, to about a million bytes, well above it.
    for (int estimate : {0, 7, 300, static_cast<int>(expected.size()), 1 << 20}) {
        EXPECT_EQ(Encoded(list, estimate), expected) << estimate;
    }
    EXPECT_EQ(RoundTrip(list), Value(list));
}

TEST(BinMsgTest, LongStringsAreWrittenInFullEveryTime) {
    std::string long256(256, 'q');
    auto bytes = Encoded(List{long256, long256});
    // Each copy costs a two-byte length header and 256 characters: 6 + 1 + 2 * 258 = 523 bytes.
    // With a reference for the second, the message would be some 250 bytes shorter.
    EXPECT_EQ(bytes.size(), BinMsg::HEADER_SIZE + 1 + 2 * (2 + 256));
    EXPECT_EQ(RoundTrip(List{long256, long256}), Value(List{long256, long256}));
}

TEST(BinMsgTest, AFullStringTableStillDecodes) {
    // Takes places 0 to 65535, all that a two-byte reference can name, so the last item of the
    // list ends the message with 1B FF FF.
    List list = Strings(65536);
    list.emplace_back("after the table is full"); // written in full, never entered
    list.emplace_back("after the table is full");
    list.emplace_back("s65535"); // the last entry, referenced
    auto bytes = Encoded(list);
    EXPECT_EQ(bytes[0], 0xFF);
    auto decoded = BinMsg::Decode(bytes);
    ASSERT_FALSE(decoded.IsError()) << decoded.GetError().Message();
    EXPECT_EQ(decoded.Value(), Value(list));
    EXPECT_EQ(ToHex(std::vector<std::uint8_t>(bytes.end() - 3, bytes.end())), "1B FF FF");
}

TEST(BinMsgTest, StacksKeepTheirTopAndQueuesTheirOrder) {
    auto stack = RoundTrip(Stack{{1, 2, 3}});
    EXPECT_EQ(stack.As<Stack>()->items.back(), Value(3));
    auto queue = RoundTrip(Queue{{1, 2, 3}});
    EXPECT_EQ(queue.As<Queue>()->items.front(), Value(1));
}

TEST(BinMsgTest, DatesKeepWholeSecondsAndClampOutsideTheirRange) {
    auto inRange = sys_days(2000y / 2 / 29) + hours(23) + seconds(59) + milliseconds(999);
    EXPECT_EQ(RoundTrip(DateTime{inRange}), Value(DateTime{floor<seconds>(inRange)}));

    auto first = sys_days(1980y / 1 / 1);
    // The range is what an unsigned 32-bit count of seconds from 1980 can hold; it ends early in
    // 2116. An hour outside either end comes back as that end.
    auto last = first + seconds(0xFFFFFFFFll);
    EXPECT_EQ(RoundTrip(DateTime{first - hours(1)}), Value(DateTime{first}));
    EXPECT_EQ(RoundTrip(DateTime{last + hours(1)}), Value(DateTime{last}));
    EXPECT_EQ(RoundTrip(DateTime{last}), Value(DateTime{last}));
}

TEST(BinMsgTest, FloatColorChannelsAreBytes) {
    // Copied out within the statement, because the value that RoundTrip returns is gone at its
    // end. The 0.5 becomes 0.5 * 255 = 127.5, cut to 127, so it comes back as 127 / 255.
    auto back = *RoundTrip(Platform::Color(1.0f, 0.5f, 2.0f, -1.0f)).As<Platform::Color>();
    EXPECT_EQ(back.r, 1.0f);
    EXPECT_EQ(back.g, 127 / 255.0f);
    EXPECT_EQ(back.b, 1.0f) << "above 1 clamps instead of wrapping";
    EXPECT_EQ(back.a, 0.0f) << "below 0 clamps instead of wrapping";
    // NaN compares false with both 0 and 1, so plain limit checks need not catch it; the channel
    // is expected to be 0.
    EXPECT_EQ(BodyHex(Platform::Color(NAN, 0, 0, 0)), "14 00 00 00 00");
}

TEST(BinMsgTest, RecordsResolveThroughTheRegistry) {
    RegisterSticker();
    auto shared = Sticker("shared", 1);
    // Writing outer writes shared inside it, so the second list item goes out as a reference to a
    // record already in the message.
    auto decoded = RoundTrip(List{Sticker("outer", 2, shared), shared});
    auto& list = *decoded.As<List>();
    auto outer = *list[0].As<RecordPtr>();
    EXPECT_EQ(*outer->Field("next")->As<RecordPtr>(), *list[1].As<RecordPtr>())
        << "a reference reads as the same record";

    // A record missing a field gets the type's default; fields are in the type's order.
    auto partial = Record::Make("Game", "Garden.Sticker", {{"count", 5}});
    auto back = *RoundTrip(partial).As<RecordPtr>();
    EXPECT_EQ(back->fields[0].first, "name");
    EXPECT_EQ(*back->Field("count"), Value(5));

    // Encoding succeeds for a type that is not registered. Reading it back is an error that names
    // the type, unless genericRecords is set, which keeps the fields as they were sent.
    auto unknown = Encoded(Record::Make("Game", "Garden.Unknown", {{"x", 1}}));
    EXPECT_NE(BinMsg::Decode(unknown).GetError().Message().find("Garden.Unknown"), std::string::npos);
    auto generic = BinMsg::Decode(unknown, {.genericRecords = true});
    ASSERT_FALSE(generic.IsError());
    EXPECT_EQ(*(*generic.Value().As<RecordPtr>())->Field("x"), Value(1));

    // A missing field is filled in, but a field the type does not have, or one whose kind differs
    // from the default's, fails the whole message.
    auto extraField = Encoded(Record::Make("Game", "Garden.Sticker", {{"color", 1}}));
    EXPECT_TRUE(BinMsg::Decode(extraField).IsError());
    auto wrongKind = Encoded(Record::Make("Game", "Garden.Sticker", {{"count", "many"}}));
    EXPECT_TRUE(BinMsg::Decode(wrongKind).IsError());
}

TEST(BinMsgTest, WriterRefusesWhatItCouldNotReadBack) {
    RegisterSticker();
    auto loop = Sticker("loop", 1);
    loop->Field("next")->operator=(loop);
    EXPECT_TRUE(BinMsg::Encode(loop).IsError());
    loop->Field("next")->operator=(Value()); // break the cycle so the record can be freed

    Value deep = List{};
    // The empty list is level one and each turn wraps it once more, so MAX_DEPTH - 1 turns give
    // exactly MAX_DEPTH levels, which still pass; one more wrap is refused.
    for (int i = 0; i < BinMsg::MAX_DEPTH - 1; ++i) {
        deep = List{deep};
    }
    EXPECT_EQ(RoundTrip(deep), deep) << "64 levels";
    EXPECT_TRUE(BinMsg::Encode(List{deep}).IsError());

    Array rank5;
    // Five lengths of 1 match the single item, so the refusal is about the rank. In the array
    // after it the lengths ask for 2 x 2 = 4 items and there is one.
    rank5.lengths = {1, 1, 1, 1, 1};
    rank5.items = {1};
    EXPECT_TRUE(BinMsg::Encode(rank5).IsError());
    Array mismatched;
    mismatched.lengths = {2, 2};
    mismatched.items = {1};
    EXPECT_TRUE(BinMsg::Encode(mismatched).IsError());
}

TEST(BinMsgTest, UnassignedTagsAndElementKindsReadAsNull) {
    // An unassigned code takes up no more than the bytes that name it. Each body is a two-item
    // list ending in 07 01, so reading too far would lose the 1. An array of unassigned kind is
    // null as a whole: 63 24 promises three items, yet none is read.
    const std::pair<const char*, const char*> cases[] = {
        {"tag 26", "82 1A 07 01"},
        {"tag 160 consumes only itself", "82 B0 07 01"},
        {"tag 255", "82 FF 07 01"},
        {"element kind 36", "82 63 24 07 01"},
        {"element kind 47", "82 61 2F 07 01"},
        {"quaternion-or-box sub-code 2", "82 17 02 07 01"},
    };
    for (auto [name, body] : cases) {
        auto decoded = BinMsg::Decode(Message(Hex(body)));
        ASSERT_FALSE(decoded.IsError()) << name << ": " << decoded.GetError().Message();
        EXPECT_EQ(decoded.Value(), Value(List{Value(), 1})) << name;
    }
    // Two int32 items: 07 05 is 5, while 03, elsewhere a tag with a byte after it, is used up
    // alone.
    auto ints = BinMsg::Decode(Message(Hex("62 09 07 05 03")));
    ASSERT_FALSE(ints.IsError());
    EXPECT_EQ(ints.Value(), Value(Array::Of(TypeCode::Int32, {5, 0}))) << "a foreign tag in an int32 array reads 0";
}

TEST(BinMsgTest, DamagedMessagesFailCleanly) {
    // Among these, 2F promises 15 characters and has one, 1B 01 00 asks for place 1 when only
    // place 0 is filled, and 08 FF FF is a length of -1. Every row must give an error result, not
    // a partial value.
    const std::pair<const char*, const char*> cases[] = {
        {"count far beyond the bytes left", "DF FF FF FF 00"},
        {"table count beyond the bytes left", "C8 07 01"},
        {"string longer than the message", "2F 61"},
        {"string reference before any string", "1C 00"},
        {"long string reference out of range", "82 21 61 1B 01 00"},
        {"record reference out of range", "18 07 00"},
        {"record reference that is not an int32", "18 01"},
        {"array element type code naming no type", "61 02 00"},
        {"type descriptor sub-code", "61 17 05"},
        {"packed floats beyond the bytes left", "7F FF 0E 00 00"},
        {"two-dimensional array larger than the message", "61 21 09 FF FF FF 7F 00"},
        {"negative array length", "61 21 08 FF FF 00"},
        {"record with a negative field count", "19 21 61 21 62 08 FF FF"},
        {"record type name that is not a string", "19 21 61 07 01 07 00"},
        {"message ends inside a value", "09 01 02"},
    };
    for (auto [name, body] : cases) {
        auto decoded = BinMsg::Decode(Message(Hex(body)));
        EXPECT_TRUE(decoded.IsError()) << name;
    }
    // One-item lists around an empty one. The closing 80 completes the message, and looking for
    // "nested" in the text makes sure that depth, not missing bytes, caused the error.
    std::vector<std::uint8_t> tooDeep(BinMsg::MAX_DEPTH + 1, 0x81);
    tooDeep.push_back(0x80);
    EXPECT_NE(BinMsg::Decode(Message(tooDeep)).GetError().Message().find("nested"), std::string::npos);
}

TEST(BinMsgTest, EveryTruncationOfAMessageIsAnError) {
    RegisterSticker();
    Table table;
    table.Set("sticker", Sticker("s", 300, Sticker("t", -1)));
    table.Set("grid", Array{ElementType::Of(TypeCode::Int16),
                            {2, 2},
                            {std::int16_t{1}, std::int16_t{2}, std::int16_t{3}, std::int16_t{4}}});
    table.Set("words", List{"\u00E9t\u00E9", "\u00E9t\u00E9", Stack{{1.5, Queue{{u'x'}}}}});
    table.Set("colors", Array::Of(TypeCode::FloatColor, {Platform::Color(1, 0, 0, 1)}));
    auto bytes = Encoded(table);
    ASSERT_FALSE(BinMsg::Decode(bytes).IsError());
    // Starts at seven bytes, because a bare header or less reads as null, not as an error. The
    // whole message was just shown to decode, so each error here comes from the cut.
    for (std::size_t size = BinMsg::HEADER_SIZE + 1; size < bytes.size(); ++size) {
        auto decoded = BinMsg::Decode(std::span(bytes.data(), size));
        EXPECT_TRUE(decoded.IsError()) << "truncated to " << size << " bytes";
    }
}

TEST(BinMsgTest, StringsCountUtf16CodeUnits) {
    // The letter is one UTF-16 unit and the second character is a surrogate pair, so the tag
    // counts 1 + 2 = 3, although the text is six bytes of UTF-8.
    std::string text = "\u00E9\U0001F600";
    auto hex = BodyHex(text);
    EXPECT_EQ(hex.substr(0, 2), "43") << "3 code units";
    // A lone surrogate half in a message reads as its three-byte form and writes back the same way.
    auto lone = BinMsg::Decode(Message(Hex("41 ED A0 80")));
    ASSERT_FALSE(lone.IsError());
    EXPECT_EQ(BodyHex(lone.Value()), "41 ED A0 80");
    // Invalid UTF-8 in memory is written as U+FFFD, never as bytes a reader would misread.
    EXPECT_EQ(BodyHex(std::string("\xFF")), "41 EF BF BD");
}

} // namespace
} // namespace Persistence
