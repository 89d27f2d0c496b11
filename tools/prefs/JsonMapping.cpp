/*
 * Converts preference values to JSON and back without losing their kinds. Kinds that JSON can
 * express directly are written plainly; the others become an object with a single key that starts
 * with "$", such as {"$int16": 5}. Dumper writes this form and Builder reads it, so a new kind
 * needs a branch in both. Records are written once and referred to by number afterwards, and the
 * two classes count a record at the same point, after its fields. Input that does not fit the form
 * raises MappingError.
 */
#include "JsonMapping.h"

#include "persistence/JsonText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <iterator>
#include <limits>
#include <unordered_map>

namespace CrayonPrefs {
namespace {

using Persistence::Json;
using namespace Persistence;

// By TypeCode.
const char* TYPE_NAMES[] = {"any",     "bool",    "byte",   "char",    "int16",   "uint16",     "int32",
                            "uint32",  "int64",   "uint64", "float32", "float64", "date",       "vector2",
                            "vector3", "vector4", "color",  "color32", "rect",    "quaternion", "box",
                            "string",  "list",    "table",  "stack",   "queue",   "array",      "record"};
// The array takes its size from its names, so a type code added without a name stops the build. A
// wrong order would still compile.
static_assert(std::size(TYPE_NAMES) == TYPE_CODE_COUNT);

// JSON has no literals for these values, so they travel as strings that FloatFrom knows.
Json Float(double v) {
    if (std::isnan(v)) {
        return "NaN";
    }
    if (std::isinf(v)) {
        return v > 0 ? "Infinity" : "-Infinity";
    }
    return v;
}

// Accepts integers as well as fractions, so [1, 2] is a valid $vector2. Of the strings, only the
// three that Float writes are taken, with exact case.
double FloatFrom(const Json& json) {
    if (json.is_number()) {
        return json.get<double>();
    }
    if (json.is_string()) {
        auto text = json.get<std::string>();
        if (text == "NaN") {
            return std::numeric_limits<double>::quiet_NaN();
        }
        if (text == "Infinity") {
            return std::numeric_limits<double>::infinity();
        }
        if (text == "-Infinity") {
            return -std::numeric_limits<double>::infinity();
        }
    }
    throw MappingError("not a number: " + json.dump());
}

template <class... F> Json Floats(F... values) {
    return Json::array({Float(values)...});
}

// The count must match exactly: neither missing nor extra components are accepted. Values are
// narrowed from double to float.
std::vector<float> FloatsFrom(const Json& json, std::size_t count) {
    if (!json.is_array() || json.size() != count) {
        throw MappingError("expected " + std::to_string(count) + " numbers: " + json.dump());
    }
    std::vector<float> out;
    for (const Json& item : json) {
        out.push_back(static_cast<float>(FloatFrom(item)));
    }
    return out;
}

// A null type is written as "any". Records and arrays need more than a name, so they become
// objects: a two-dimensional int32 array is {"array": "int32", "rank": 2}, and nested arrays
// recurse through element.
Json TypeToJson(const ElementType* type) {
    if (!type) {
        return "any";
    }
    if (type->code == TypeCode::Record) {
        return Json{{"module", type->module}, {"name", type->name}};
    }
    if (type->code == TypeCode::Array) {
        return Json{{"array", TypeToJson(type->element.get())}, {"rank", type->rank}};
    }
    return TYPE_NAMES[static_cast<int>(type->code)];
}

ElementTypePtr TypeFromJson(const Json& json) {
    if (json.is_string()) {
        auto name = json.get<std::string>();
        for (std::size_t i = 0; i < TYPE_CODE_COUNT; ++i) {
            auto code = static_cast<TypeCode>(i);
            // The bare words "record" and "array" are refused, because they lack the module and
            // name, or the element type, that the object forms carry.
            if (code != TypeCode::Record && code != TypeCode::Array && name == TYPE_NAMES[i]) {
                return ElementType::Of(code);
            }
        }
    } else if (json.is_object() && json.contains("name")) {
        return ElementType::RecordOf(json.value("module", ""), json.at("name").get<std::string>());
    } else if (json.is_object() && json.contains("array")) {
        // A missing rank means one dimension.
        return ElementType::ArrayOf(TypeFromJson(json.at("array")), json.value("rank", 1));
    }
    throw MappingError("not an element type: " + json.dump());
}

Json Tagged(const char* kind, Json value) {
    Json out = Json::object();
    out[kind] = std::move(value);
    return out;
}

// One instance serves one document, because it remembers which records have been written. Of the
// integer kinds only Int32 is written bare; the others are tagged, so a small Int64 does not come
// back as an Int32.
class Dumper {
public:
    Json Dump(const Value& value) {
        const auto& v = value.Raw();
        switch (value.GetKind()) {
        case Value::Kind::Null:
            return nullptr;
        case Value::Kind::Bool:
            return std::get<bool>(v);
        case Value::Kind::Byte:
            return Tagged("$byte", std::get<std::uint8_t>(v));
        case Value::Kind::Char:
            return Tagged("$char", static_cast<int>(std::get<char16_t>(v)));
        case Value::Kind::Int16:
            return Tagged("$int16", std::get<std::int16_t>(v));
        case Value::Kind::UInt16:
            return Tagged("$uint16", std::get<std::uint16_t>(v));
        case Value::Kind::Int32:
            return std::get<std::int32_t>(v);
        case Value::Kind::UInt32:
            return Tagged("$uint32", std::get<std::uint32_t>(v));
        case Value::Kind::Int64:
            return Tagged("$int64", std::get<std::int64_t>(v));
        case Value::Kind::UInt64:
            return Tagged("$uint64", std::get<std::uint64_t>(v));
        case Value::Kind::Float32:
            return Tagged("$float32", Float(std::get<float>(v)));
        case Value::Kind::Float64: {
            double d = std::get<double>(v);
            // A whole number would read back as an integer: keep its kind explicit.
            return std::isfinite(d) && d != std::floor(d) ? Json(d) : Tagged("$float64", Float(d));
        }
        case Value::Kind::DateTime:
            return Tagged("$date", JsonText::FormatDateTime(std::get<DateTime>(v).time));
        case Value::Kind::Vector2: {
            auto& p = std::get<Platform::Vector2>(v);
            return Tagged("$vector2", Floats(p.x, p.y));
        }
        case Value::Kind::Vector3: {
            auto& p = std::get<Platform::Vector3>(v);
            return Tagged("$vector3", Floats(p.x, p.y, p.z));
        }
        case Value::Kind::Vector4: {
            auto& p = std::get<Vector4>(v);
            return Tagged("$vector4", Floats(p.x, p.y, p.z, p.w));
        }
        case Value::Kind::FloatColor: {
            auto& c = std::get<Platform::Color>(v);
            return Tagged("$color", Floats(c.r, c.g, c.b, c.a));
        }
        case Value::Kind::ByteColor: {
            auto& c = std::get<Color32>(v);
            return Tagged("$color32", Json::array({c.r, c.g, c.b, c.a}));
        }
        case Value::Kind::Rect: {
            auto& r = std::get<Rect>(v);
            return Tagged("$rect", Floats(r.x, r.y, r.width, r.height));
        }
        case Value::Kind::Quaternion: {
            auto& q = std::get<Platform::Quaternion>(v);
            return Tagged("$quaternion", Floats(q.x, q.y, q.z, q.w));
        }
        case Value::Kind::Box: {
            auto& b = std::get<Bounds>(v);
            return Tagged("$box", Json{{"center", Floats(b.center.x, b.center.y, b.center.z)},
                                       {"size", Floats(b.size.x, b.size.y, b.size.z)}});
        }
        case Value::Kind::String:
            return std::get<std::string>(v);
        case Value::Kind::List:
            return Items(std::get<List>(v));
        case Value::Kind::Table:
            return DumpTable(std::get<Table>(v));
        case Value::Kind::Stack:
            return Tagged("$stack", Items(std::get<Stack>(v).items));
        case Value::Kind::Queue:
            return Tagged("$queue", Items(std::get<Queue>(v).items));
        case Value::Kind::Array: {
            auto& a = *value.As<Array>();
            Json out{{"type", TypeToJson(a.element.get())}};
            // For a single dimension the number of items already gives the length, and Builder
            // fills it in from there.
            if (a.Rank() != 1) {
                out["lengths"] = a.lengths;
            }
            out["items"] = Items(a.items);
            return Tagged("$array", std::move(out));
        }
        case Value::Kind::Record:
            return DumpRecord(std::get<RecordPtr>(v));
        }
        return nullptr;
    }

private:
    Json Items(const std::vector<Value>& items) {
        Json out = Json::array();
        for (const Value& item : items) {
            out.push_back(Dump(item));
        }
        return out;
    }

    // Uses a JSON object only when its keys can carry the table: strings, without repeats. An
    // integer key or a second "a" switches to $table, a list of [key, value] pairs. An empty table
    // stays {}.
    Json DumpTable(const Table& table) {
        bool plain = true;
        std::unordered_map<std::string, int> seen;
        for (const auto& [key, value] : table) {
            auto* text = key.As<std::string>();
            // The order of the tests matters: text is null for a key that is not a string and must
            // not be dereferenced.
            plain = plain && text && seen[*text]++ == 0;
        }
        // Only a single entry is at risk, since Builder treats an object as a kind only when it
        // has exactly one key. {"$a": 1, "$b": 2} reads back as a table.
        if (plain && table.Size() == 1 && table.begin()->first.As<std::string>()->starts_with("$")) {
            plain = false; // would read back as a kind
        }
        if (plain) {
            Json out = Json::object();
            for (const auto& [key, value] : table) {
                out[*key.As<std::string>()] = Dump(value);
            }
            return out;
        }
        Json pairs = Json::array();
        for (const auto& [key, value] : table) {
            // Json::array is spelled out because plain braces can turn into an object: with key
            // ["a", 1] and value ["b", 2] they would give {"a": 1, "b": 2}.
            pairs.push_back(Json::array({Dump(key), Dump(value)}));
        }
        return Tagged("$table", std::move(pairs));
    }

    Json DumpRecord(const RecordPtr& record) {
        if (!record) {
            return nullptr;
        }
        // Records are matched by address, not content: two equal but separate records are both
        // written in full, while a shared one becomes a $ref the second time.
        if (auto found = _numbers.find(record.get()); found != _numbers.end()) {
            return Tagged("$ref", found->second);
        }
        Json fields = Json::object();
        for (const auto& [name, value] : record->fields) {
            fields[name] = Dump(value);
        }
        // With an inner record in a field of an outer one, the inner gets 0 and the outer 1.
        // Moving this above the loop would shift the numbers away from those Builder assigns.
        _numbers[record.get()] = _counter++; // numbered after its fields, as the message does
        return Tagged("$record", Json{{"module", record->module}, {"type", record->type}, {"fields", fields}});
    }

    std::unordered_map<const Record*, int> _numbers;
    int _counter = 0;
};

// Reads one document, collecting finished records so that a later $ref can return the same
// pointer. Sharing between values is thus restored, not copied.
class Builder {
public:
    Value Build(const Json& json, int depth = 0) {
        // The outermost value has depth 0, so depth 64 still passes and 65 throws. This bounds the
        // recursion on deeply nested input.
        if (depth > 64) {
            throw MappingError("nested deeper than 64 levels");
        }
        switch (json.type()) {
        case Json::value_t::null:
            return {};
        case Json::value_t::boolean:
            return json.get<bool>();
        case Json::value_t::string:
            return json.get<std::string>();
        // A bare integer takes the first kind that holds it, Int32 and then Int64: -5 is an Int32,
        // -3000000000 an Int64.
        case Json::value_t::number_integer: {
            auto n = json.get<std::int64_t>();
            if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max()) {
                return static_cast<std::int32_t>(n);
            }
            return n;
        }
        // The parser stores non-negative integers as unsigned. 7 becomes an Int32, 3000000000 an
        // Int64, and only values from 2^63 up stay UInt64.
        case Json::value_t::number_unsigned: {
            auto n = json.get<std::uint64_t>();
            if (n <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                return static_cast<std::int32_t>(n);
            }
            if (n <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return static_cast<std::int64_t>(n);
            }
            return n;
        }
        case Json::value_t::number_float:
            return json.get<double>();
        case Json::value_t::array: {
            List list;
            for (const Json& item : json) {
                list.push_back(Build(item, depth + 1));
            }
            return list;
        }
        case Json::value_t::object:
            // An object with one "$" key is taken as a kind even if the name is unknown, and Kind
            // then throws instead of returning a table.
            if (json.size() == 1 && json.begin().key().starts_with("$")) {
                return Kind(json.begin().key(), json.begin().value(), depth);
            }
            {
                Table table;
                for (auto& [key, value] : json.items()) {
                    table.Append(key, Build(value, depth + 1));
                }
                return table;
            }
        default:
            throw MappingError("unsupported JSON value: " + json.dump());
        }
    }

private:
    // Converts only if the value fits T: for a byte, 300 throws and so does -1. A fraction such as
    // 3.0 is refused too, because JSON stores it as a float.
    template <class T> static T Integer(const Json& json) {
        if (!json.is_number_integer()) {
            throw MappingError("not an integer: " + json.dump());
        }
        if (json.is_number_unsigned()) {
            auto n = json.get<std::uint64_t>();
            if (n > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                throw MappingError("out of range: " + json.dump());
            }
            return static_cast<T>(n);
        }
        auto n = json.get<std::int64_t>();
        // The upper bound is compared as unsigned, and only for positive n. As a signed number the
        // largest uint64 would turn into -1 and reject valid values.
        if (n < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            (n > 0 && static_cast<std::uint64_t>(n) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))) {
            throw MappingError("out of range: " + json.dump());
        }
        return static_cast<T>(n);
    }

    // Items sit one level below their container. The "$" object around them adds no level of its
    // own.
    std::vector<Value> Items(const Json& json, int depth) {
        if (!json.is_array()) {
            throw MappingError("expected an array: " + json.dump());
        }
        std::vector<Value> items;
        for (const Json& item : json) {
            items.push_back(Build(item, depth + 1));
        }
        return items;
    }

    // Decodes the value behind a "$" key. The explicit integer tags keep the kind whatever the
    // size, so {"$int64": 5} stays an Int64 where a bare 5 would be an Int32.
    Value Kind(const std::string& kind, const Json& v, int depth) {
        if (kind == "$byte") {
            return Integer<std::uint8_t>(v);
        }
        if (kind == "$char") {
            // Characters are stored as their UTF-16 code unit: "A" is 65.
            return static_cast<char16_t>(Integer<std::uint16_t>(v));
        }
        if (kind == "$int16") {
            return Integer<std::int16_t>(v);
        }
        if (kind == "$uint16") {
            return Integer<std::uint16_t>(v);
        }
        if (kind == "$int32") {
            return Integer<std::int32_t>(v);
        }
        if (kind == "$uint32") {
            return Integer<std::uint32_t>(v);
        }
        if (kind == "$int64") {
            return Integer<std::int64_t>(v);
        }
        if (kind == "$uint64") {
            return Integer<std::uint64_t>(v);
        }
        if (kind == "$float32") {
            return static_cast<float>(FloatFrom(v));
        }
        if (kind == "$float64") {
            return FloatFrom(v);
        }
        if (kind == "$date") {
            // Text that cannot be parsed and a value that is not a string end in the same error.
            auto when = v.is_string() ? JsonText::ParseDateTime(v.get<std::string>()) : std::nullopt;
            if (!when) {
                throw MappingError("not an ISO 8601 date: " + v.dump());
            }
            return DateTime{*when};
        }
        if (kind == "$vector2") {
            auto f = FloatsFrom(v, 2);
            return Platform::Vector2(f[0], f[1]);
        }
        if (kind == "$vector3") {
            auto f = FloatsFrom(v, 3);
            return Platform::Vector3(f[0], f[1], f[2]);
        }
        if (kind == "$vector4") {
            auto f = FloatsFrom(v, 4);
            return Vector4{f[0], f[1], f[2], f[3]};
        }
        if (kind == "$color") {
            auto f = FloatsFrom(v, 4);
            return Platform::Color(f[0], f[1], f[2], f[3]);
        }
        if (kind == "$color32") {
            if (!v.is_array() || v.size() != 4) {
                throw MappingError("expected 4 bytes: " + v.dump());
            }
            return Color32{Integer<std::uint8_t>(v[0]), Integer<std::uint8_t>(v[1]), Integer<std::uint8_t>(v[2]),
                           Integer<std::uint8_t>(v[3])};
        }
        if (kind == "$rect") {
            auto f = FloatsFrom(v, 4);
            return Rect{f[0], f[1], f[2], f[3]};
        }
        if (kind == "$quaternion") {
            auto f = FloatsFrom(v, 4);
            return Platform::Quaternion(f[0], f[1], f[2], f[3]);
        }
        if (kind == "$box") {
            // A missing part becomes null here, which FloatsFrom rejects, so both center and size
            // are required.
            auto c = FloatsFrom(v.value("center", Json()), 3);
            auto s = FloatsFrom(v.value("size", Json()), 3);
            return Bounds{{c[0], c[1], c[2]}, {s[0], s[1], s[2]}};
        }
        if (kind == "$stack") {
            return Stack{Items(v, depth)};
        }
        if (kind == "$queue") {
            return Queue{Items(v, depth)};
        }
        if (kind == "$table") {
            Table table;
            // The throw in the conditional leaves v itself as the range, so the pairs are walked
            // without copying.
            for (const Json& pair : v.is_array() ? v : throw MappingError("$table needs pairs")) {
                if (!pair.is_array() || pair.size() != 2) {
                    throw MappingError("a $table pair is [key, value]: " + pair.dump());
                }
                table.Append(Build(pair[0], depth + 1), Build(pair[1], depth + 1));
            }
            return table;
        }
        if (kind == "$array") {
            if (!v.is_object()) {
                throw MappingError("$array needs an object");
            }
            Array array;
            array.element = TypeFromJson(v.value("type", Json("any")));
            array.items = Items(v.value("items", Json::array()), depth);
            // Lengths are written for arrays whose rank is not 1. Without them the array has one
            // dimension as long as its items: five items give {5}.
            if (v.contains("lengths")) {
                for (const Json& length : v.at("lengths")) {
                    array.lengths.push_back(Integer<std::int32_t>(length));
                }
            } else {
                array.lengths = {static_cast<std::int32_t>(array.items.size())};
            }
            return array;
        }
        if (kind == "$record") {
            if (!v.is_object()) {
                throw MappingError("$record needs an object");
            }
            auto record = Record::Make(v.value("module", ""), v.value("type", ""), {});
            // The named copy has to outlive the loop, because items() only refers to the object it
            // walks.
            const Json fields = v.value("fields", Json::object());
            for (auto& [name, field] : fields.items()) {
                record->fields.emplace_back(name, Build(field, depth + 1));
            }
            _records.push_back(record); // numbered after its fields, as in dump
            return record;
        }
        if (kind == "$ref") {
            auto n = Integer<std::int32_t>(v);
            // Only records already finished can be named. After two records, 0 and 1 are valid and
            // 2 throws, as does a reference from inside a record to itself.
            if (n < 0 || static_cast<std::size_t>(n) >= _records.size()) {
                throw MappingError("$ref " + std::to_string(n) + " names no record before it");
            }
            return _records[static_cast<std::size_t>(n)];
        }
        throw MappingError("unknown kind " + kind);
    }

    std::vector<RecordPtr> _records;
};

} // namespace

// A fresh Dumper for each call makes record numbers start at 0 in each document.
Json ToJson(const Value& value) {
    return Dumper().Dump(value);
}

// The Builder and its record list live for this call only, so a $ref cannot reach a record of
// another document.
Value FromJson(const Json& json) {
    return Builder().Build(json);
}

} // namespace CrayonPrefs
