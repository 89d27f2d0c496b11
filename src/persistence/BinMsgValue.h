#pragma once
// The values a binary message holds: a tree of scalars, vectors, colors, strings, typed arrays, lists,
// tables, stacks, queues and records. `Value` is a variant over all of them; records are shared by
// pointer, so one record met twice in a tree is written once and referenced after.
//
// Strings are UTF-8 in memory. The message counts UTF-16 code units; a lone surrogate half survives the
// trip as its three-byte form (as the message itself writes it).
//
// Index: plain structs | element types | containers | Value | records

#include "platform/core/Color.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Persistence {

// ---- plain structs --------------------------------------------------------------------------------------

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const Vector4&) const = default;
};

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0; // x and y are the minimum corner
    bool operator==(const Rect&) const = default;
};

// Axis-aligned box.
struct Bounds {
    Platform::Vector3 center;
    Platform::Vector3 size;
    bool operator==(const Bounds&) const = default;
};

// A point in time; a message keeps whole seconds from 1980-01-01 00:00:00 UTC to 2116-02-07 06:28:15 UTC.
struct DateTime {
    std::chrono::system_clock::time_point time;
    bool operator==(const DateTime&) const = default;
};

// ---- the kinds ------------------------------------------------------------------------------------------

class Value;
struct Record;
struct Array;
class Table;
struct Stack;
struct Queue;
template <class T> class Boxed;
using RecordPtr = std::shared_ptr<Record>;
using List = std::vector<Value>;

// Every kind of value but null, in the order of Value's variant: X(name, type held). Value::Kind, the element
// types of arrays (TypeCode) and the variant itself are made from this one list, so that they cannot drift
// apart; a kind's number is the same in both enumerations.
#define CG_BINMSG_KINDS(X)                                                                                             \
    X(Bool, bool)                                                                                                      \
    X(Byte, std::uint8_t)                                                                                              \
    X(Char, char16_t)                                                                                                  \
    X(Int16, std::int16_t)                                                                                             \
    X(UInt16, std::uint16_t)                                                                                           \
    X(Int32, std::int32_t)                                                                                             \
    X(UInt32, std::uint32_t)                                                                                           \
    X(Int64, std::int64_t)                                                                                             \
    X(UInt64, std::uint64_t)                                                                                           \
    X(Float32, float)                                                                                                  \
    X(Float64, double)                                                                                                 \
    X(DateTime, DateTime)                                                                                              \
    X(Vector2, Platform::Vector2)                                                                                      \
    X(Vector3, Platform::Vector3)                                                                                      \
    X(Vector4, Vector4)                                                                                                \
    X(FloatColor, Platform::Color)                                                                                     \
    X(ByteColor, Color32)                                                                                              \
    X(Rect, Rect)                                                                                                      \
    X(Quaternion, Platform::Quaternion)                                                                                \
    X(Box, Bounds)                                                                                                     \
    X(String, std::string)                                                                                             \
    X(List, List)                                                                                                      \
    X(Table, Table)                                                                                                    \
    X(Stack, Stack)                                                                                                    \
    X(Queue, Queue)                                                                                                    \
    X(Array, Boxed<Array>)                                                                                             \
    X(Record, RecordPtr)

#define CG_BINMSG_KIND_NAME(name, type) name,

// ---- element types of typed arrays ----------------------------------------------------------------------

// Any: items of every kind. Record and Array name a further type (ElementType's record or element type).
enum class TypeCode : std::uint8_t { Any, CG_BINMSG_KINDS(CG_BINMSG_KIND_NAME) };

constexpr std::size_t TYPE_CODE_COUNT = static_cast<std::size_t>(TypeCode::Record) + 1;

struct ElementType;
using ElementTypePtr = std::shared_ptr<const ElementType>;

struct ElementType {
    TypeCode code = TypeCode::Any;
    int rank = 1;           // Array: the rank of the element arrays
    ElementTypePtr element; // Array: their element type
    std::string module;     // Record
    std::string name;       // Record: full type name

    static ElementTypePtr Of(TypeCode code); // shared instances of the simple types
    static ElementTypePtr RecordOf(std::string module, std::string name);
    static ElementTypePtr ArrayOf(ElementTypePtr element, int rank = 1);
    bool operator==(const ElementType& other) const;
};

// ---- containers -----------------------------------------------------------------------------------------

struct Stack {
    std::vector<Value> items; // bottom first; items.back() is the top
    bool operator==(const Stack& other) const;
};

struct Queue {
    std::vector<Value> items; // head first
    bool operator==(const Queue& other) const;
};

// A map from keys of any kind to values, in insertion order (the order a message writes it in).
// A decoded table keeps its pairs as read; where a key repeats, the later pair wins for lookups.
class Table {
public:
    using Entry = std::pair<Value, Value>;

    Table() = default;
    const Value* Find(const Value& key) const;
    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);
    void Set(Value key, Value value);
    void Append(Value key, Value value); // no lookup: for readers that build a table pair by pair
    // Append with the pair built in place from anything that converts to a Value; the key converts first.
    template <class K, class V> void Emplace(K&& key, V&& value) {
        _entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<K>(key)),
                              std::forward_as_tuple(std::forward<V>(value)));
    }
    bool Remove(std::string_view key);
    void Reserve(std::size_t count);
    std::size_t Size() const;
    bool Empty() const;
    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const;
    bool operator==(const Table& other) const;

private:
    std::vector<Entry> _entries;
};

// A typed array of rank 1 to 4; items in row-major order (last index fastest).
struct Array {
    ElementTypePtr element = ElementType::Of(TypeCode::Any);
    std::vector<std::int32_t> lengths; // one per dimension
    std::vector<Value> items;

    static Array Of(TypeCode code, std::vector<Value> items);
    int Rank() const { return static_cast<int>(lengths.size()); }
    bool operator==(const Array& other) const;
};

// Keeps the large Array out of line so that every Value stays small; copies deeply.
template <class T> class Boxed {
public:
    explicit Boxed(T value) : _p(std::make_unique<T>(std::move(value))) {}
    Boxed(const Boxed& other) : _p(std::make_unique<T>(*other._p)) {}
    Boxed(Boxed&&) noexcept = default;
    Boxed& operator=(const Boxed& other) {
        _p = std::make_unique<T>(*other._p);
        return *this;
    }
    Boxed& operator=(Boxed&&) noexcept = default;
    const T& operator*() const { return *_p; }
    T& operator*() { return *_p; }
    bool operator==(const Boxed& other) const { return *_p == *other._p; }

private:
    std::unique_ptr<T> _p;
};

// ---- Value ----------------------------------------------------------------------------------------------

#define CG_BINMSG_KIND_TYPE(name, type) , type
using ValueVariant = std::variant<std::monostate CG_BINMSG_KINDS(CG_BINMSG_KIND_TYPE)>;
#undef CG_BINMSG_KIND_TYPE

namespace Detail {
template <class T, class V> struct InVariant;
template <class T, class... Ts> struct InVariant<T, std::variant<Ts...>> {
    static constexpr bool value = (std::is_same_v<T, Ts> || ...);
};
} // namespace Detail

template <class T>
constexpr bool IS_VALUE_ALTERNATIVE = Detail::InVariant<T, ValueVariant>::value && !std::is_same_v<T, Boxed<Array>>;

class Value {
public:
    using Variant = ValueVariant;

    // The variant's index: Null, then the kinds of CG_BINMSG_KINDS.
    enum class Kind { Null, CG_BINMSG_KINDS(CG_BINMSG_KIND_NAME) };

    Value() = default;
    Value(std::nullptr_t) {} // NOLINT(google-explicit-constructor)
    template <class T>
    requires(IS_VALUE_ALTERNATIVE<std::remove_cvref_t<T>>) Value(T&& value)
        : _v(std::forward<T>(value)) {}                                         // NOLINT(google-explicit-constructor)
    Value(const char* text) : _v(std::in_place_type<std::string>, text) {}      // NOLINT(google-explicit-constructor)
    Value(std::string_view text) : _v(std::in_place_type<std::string>, text) {} // NOLINT(google-explicit-constructor)
    Value(Array array) : _v(Boxed<Array>(std::move(array))) {}                  // NOLINT(google-explicit-constructor)
    // An enumeration value has no kind of its own: it is written as null.
    template <class E>
    requires std::is_enum_v<E> Value(E) {} // NOLINT(google-explicit-constructor)

    Kind GetKind() const { return static_cast<Kind>(_v.index()); }
    bool IsNull() const { return _v.index() == 0; }
    template <class T> bool Is() const { return As<T>() != nullptr; }
    template <class T> const T* As() const {
        if constexpr (std::is_same_v<T, Array>) {
            auto* box = std::get_if<Boxed<Array>>(&_v);
            return box ? &**box : nullptr;
        } else {
            return std::get_if<T>(&_v);
        }
    }
    template <class T> T* As() { return const_cast<T*>(std::as_const(*this).As<T>()); }
    const Variant& Raw() const { return _v; }

    // Deep: records compare by content, floats by value.
    bool operator==(const Value& other) const;

private:
    Variant _v;
};

inline void Table::Reserve(std::size_t count) {
    _entries.reserve(count);
}
inline std::size_t Table::Size() const {
    return _entries.size();
}
inline bool Table::Empty() const {
    return _entries.empty();
}
inline std::vector<Table::Entry>::const_iterator Table::begin() const {
    return _entries.begin();
}
inline std::vector<Table::Entry>::const_iterator Table::end() const {
    return _entries.end();
}

// ---- records --------------------------------------------------------------------------------------------

// An object of a record type: its module and full type name and its fields in declaration order.
struct Record {
    std::string module;
    std::string type;
    std::vector<std::pair<std::string, Value>> fields;

    static RecordPtr Make(std::string module, std::string type, std::vector<std::pair<std::string, Value>> fields);
    const Value* Field(std::string_view name) const;
    Value* Field(std::string_view name);
    bool operator==(const Record& other) const;
};

} // namespace Persistence

#undef CG_BINMSG_KIND_NAME
