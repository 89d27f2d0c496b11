#pragma once
// EnumName(value): the name of an enumeration member, read off the compiler's function signature, for
// enumerations with a fixed underlying type and members in [ENUM_NAME_MIN, ENUM_NAME_MAX). A value that
// names no member gives its number.

#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Platform {

constexpr int ENUM_NAME_MIN = -16;
constexpr int ENUM_NAME_MAX = 128;

namespace Detail {

template <auto V> constexpr std::string_view RawEnumSignature() {
    return __PRETTY_FUNCTION__;
}

// "... [with auto V = Ns::Color::Red; ...]" names a member; "(Ns::Color)6" does not.
template <auto V> constexpr std::string_view EnumValueName() {
    std::string_view signature = RawEnumSignature<V>();
    auto start = signature.find("V = ");
    if (start == std::string_view::npos) {
        return {};
    }
    start += 4;
    auto end = signature.find_first_of(";]", start);
    auto full = signature.substr(start, end - start);
    if (full.empty() || full.front() == '(' || (full.front() >= '0' && full.front() <= '9') || full.front() == '-') {
        return {};
    }
    auto colon = full.rfind("::");
    return colon == std::string_view::npos ? full : full.substr(colon + 2);
}

template <typename E, int... I> constexpr auto EnumNameTable(std::integer_sequence<int, I...>) {
    return std::array<std::string_view, sizeof...(I)>{EnumValueName<static_cast<E>(I + ENUM_NAME_MIN)>()...};
}

} // namespace Detail

template <typename E> std::string EnumName(E value) {
    static_assert(std::is_enum_v<E>, "T must be an enumerated type");
    static constexpr auto table =
        Detail::EnumNameTable<E>(std::make_integer_sequence<int, ENUM_NAME_MAX - ENUM_NAME_MIN>());
    auto number = static_cast<long long>(static_cast<std::underlying_type_t<E>>(value));
    if (number >= ENUM_NAME_MIN && number < ENUM_NAME_MAX) {
        auto name = table[static_cast<std::size_t>(number - ENUM_NAME_MIN)];
        if (!name.empty()) {
            return std::string(name);
        }
    }
    return std::to_string(number);
}

} // namespace Platform
