#pragma once
// The JSON and XML text behind the converters, kept out of the headers so that only JsonText.cpp and
// XmlText.cpp compile the JSON and XML libraries.

#include "persistence/IDataConverter.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Persistence {

class JsonText {
public:
    using Fill = std::function<void(Json&)>;
    using Take = std::function<void(const Json&)>;

    // `indent` < 0 gives compact text. A non-empty `typeName` is written first, as the member "$type".
    static std::string Write(const Fill& fill, int indent, std::string_view typeName = {});
    // Parses `text` and hands it to `take`; a parse error, or a ConvertError or member error thrown by
    // `take`, is the error.
    static Platform::ErrorOr<void> Read(std::string_view text, const Take& take);

    // ISO 8601 with the UTC designator: 2024-05-01T10:00:00Z (fractions of a second when there are any).
    static std::string FormatDateTime(std::chrono::system_clock::time_point time);
    // Accepts a "Z" or "+hh:mm" designator (none means UTC) and fractions of a second.
    static std::optional<std::chrono::system_clock::time_point> ParseDateTime(std::string_view text);
};

class XmlText {
public:
    // The object that `fill` builds, as an XML document whose root element is `rootName`.
    static std::string Write(std::string_view rootName, const JsonText::Fill& fill);
    // The document as the object it was written from, handed to `take`; an error as JsonText::Read.
    static Platform::ErrorOr<void> Read(std::string_view text, const JsonText::Take& take);
};

} // namespace Persistence
