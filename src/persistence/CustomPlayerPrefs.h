#pragma once
// Boolean flags in the platform preference store, as the integers 1 (true) and 0 (false). Two classes of
// the same shape live in the two namespaces their callers use.

#include <string_view>

namespace Corvelle::Utils::State {

class CustomPlayerPrefs {
public:
    // False when the store refused the value (the error is swallowed).
    static bool SetBool(std::string_view name, bool value);
    static bool GetBool(std::string_view name, bool defaultValue);
};

} // namespace Corvelle::Utils::State

namespace Coloring1::Tools {

class CustomPlayerPrefs {
public:
    static bool SetBool(std::string_view name, bool value);
    static bool GetBool(std::string_view name); // absent reads as false
};

} // namespace Coloring1::Tools
