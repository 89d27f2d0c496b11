#pragma once
// JsonConverter<T>: compact JSON. Reading takes the text from its first "{" to its last "}" and ignores
// what lies around them (a byte order mark, trailing blank lines); text without braces reads as none.

#include "persistence/IDataConverter.h"
#include "persistence/JsonText.h"

namespace Persistence {

template <class T> class JsonConverter : public IDataConverter<T> {
public:
    std::string Convert(const T& data) const override {
        return JsonText::Write([&](Json& json) { to_json(json, data); }, -1);
    }
    Platform::ErrorOr<std::optional<T>> Convert(std::string_view text) const override {
        auto first = text.find('{');
        auto last = text.rfind('}');
        if (first == std::string_view::npos || last == std::string_view::npos || last < first) {
            return std::optional<T>();
        }
        T value{};
        CG_TRY(JsonText::Read(text.substr(first, last - first + 1), [&](const Json& json) { from_json(json, value); }));
        return std::optional<T>(std::move(value));
    }
};

} // namespace Persistence
