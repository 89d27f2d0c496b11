#include "platform/io/Utf8.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

// Bad bytes become one U+FFFD each, and decoding resumes at the next byte: text after a broken sequence
// survives (a name typed on another keyboard, a truncated file).
TEST(Utf8, DecodesValidAndReplacesEachBadByte) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string code_points;
    };
    const Case cases[] = {
        {"one to four bytes", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xA8", U"a\u00E9\u20AC\U0001F3A8"},
        {"stray continuation", "a\x80z", U"a\uFFFDz"},
        {"truncated at the end", "a\xE2\x82", U"a\uFFFD\uFFFD"},
        {"lead byte then ASCII", "\xE2z", U"\uFFFDz"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead", "\xFF", U"\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::Decode(c.bytes), c.code_points) << c.name;
    }
}

TEST(Utf8, EncodesEveryLengthAtItsBounds) {
    const std::u32string text = U"\u007F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF";
    const std::string bytes = Utf8::Encode(text);
    EXPECT_EQ(bytes, "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF");
    EXPECT_EQ(Utf8::Decode(bytes), text);
}

} // namespace
} // namespace Platform
