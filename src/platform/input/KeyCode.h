#pragma once

#include <cstdint>

namespace Platform {

// The keys the application and its text fields listen to.
enum class KeyCode : std::uint8_t {
    None,
    Escape, // also the phone's back key
    Return,
    Backspace,
    Delete,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Home,
    End,
    Space,
    LeftShift,
    RightShift,
    LeftControl, // or the command key
    RightControl,
    A, // with Control: select all, copy, cut, paste in text fields
    C,
    X,
    V,
    Count,
};

} // namespace Platform
