#pragma once

#include "platform/core/EnumName.h"

#include <string>
#include <type_traits>

namespace Nordwick::Utils::Enum {

class EnumExtension {
public:
    // The member's name, or the number for a value that names no member. A type that is not an
    // enumeration does not compile.
    template <typename T> static std::string GetString(T value) {
        static_assert(std::is_enum_v<T>, "T must be an enumerated type");
        return Platform::EnumName(value);
    }
};

} // namespace Nordwick::Utils::Enum
