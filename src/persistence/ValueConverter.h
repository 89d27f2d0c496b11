#pragma once
// ValueConverter<T>: how a C++ type is stored as a message Value. The value kinds convert as themselves
// (an int is an int32, exactly: no conversion between kinds). A record type specialises it, mapping its
// struct to a Record of a type registered with RecordTypes.

#include "persistence/BinMsgValue.h"

#include <optional>

namespace Persistence {

template <class T> struct ValueConverter {
    static Value ToValue(const T& value) requires IS_VALUE_ALTERNATIVE<T> { return Value(value); }
    static std::optional<T> FromValue(const Value& value) requires IS_VALUE_ALTERNATIVE<T> {
        auto* typed = value.As<T>();
        return typed ? std::optional<T>(*typed) : std::nullopt;
    }
};

template <> struct ValueConverter<Array> {
    static Value ToValue(const Array& value) { return Value(value); }
    static std::optional<Array> FromValue(const Value& value) {
        auto* typed = value.As<Array>();
        return typed ? std::optional<Array>(*typed) : std::nullopt;
    }
};

template <class T>
concept StorableValue = requires(const T& t, const Value& v) {
    { ValueConverter<T>::ToValue(t) } -> std::same_as<Value>;
    { ValueConverter<T>::FromValue(v) } -> std::same_as<std::optional<T>>;
};

} // namespace Persistence
