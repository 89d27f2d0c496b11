#pragma once
// Type names as the application prints them: namespaces and class joined with "." (Coloring1.Menu.Foo).

#include <string>
#include <typeinfo>

namespace Platform {

std::string DottedTypeName(const std::type_info& type);

template <typename T> const std::string& TypeName() {
    static const std::string name = DottedTypeName(typeid(T));
    return name;
}

} // namespace Platform
