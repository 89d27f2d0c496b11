#pragma once
// NewtonJsonConverter<T>: indented JSON, members in declaration order. With automatic type names, an object
// whose actual type differs from T (T is a base of it) carries that type's name first, as "$type"; a model
// tells its actual type through `std::string JsonTypeName() const` and its declared one through
// `static constexpr const char* JSON_TYPE_NAME`. Models without them are written the same either way.

#include "persistence/IDataConverter.h"
#include "persistence/JsonText.h"

namespace Persistence {

template <class T>
concept NamesItsJsonType = requires(const T& t) {
    { t.JsonTypeName() } -> std::convertible_to<std::string>;
    { T::JSON_TYPE_NAME } -> std::convertible_to<std::string_view>;
};

template <class T> class NewtonJsonConverter : public IDataConverter<T> {
public:
    static constexpr int INDENT = 2;

    explicit NewtonJsonConverter(bool useAutoTypeNameHandling = false) : _autoTypeNames(useAutoTypeNameHandling) {}

    std::string Convert(const T& data) const override {
        std::string typeName;
        if constexpr (NamesItsJsonType<T>) {
            std::string actual = data.JsonTypeName();
            if (_autoTypeNames && actual != std::string_view(T::JSON_TYPE_NAME)) {
                typeName = std::move(actual);
            }
        }
        return JsonText::Write([&](Json& json) { to_json(json, data); }, INDENT, typeName);
    }
    Platform::ErrorOr<std::optional<T>> Convert(std::string_view text) const override {
        T value{};
        CG_TRY(JsonText::Read(text, [&](const Json& json) { from_json(json, value); }));
        return std::optional<T>(std::move(value));
    }
    bool AutoTypeNames() const { return _autoTypeNames; }

private:
    bool _autoTypeNames;
};

} // namespace Persistence
