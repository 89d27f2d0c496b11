#pragma once
// UTF-8 to code points and back. Bad bytes decode as U+FFFD, one per byte.

#include <string>
#include <string_view>

namespace Platform::Utf8 {

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view text);
// Appends one code point; the caller joins surrogate pairs first.
void Append(std::string& out, char32_t codePoint);

} // namespace Platform::Utf8
