/*
 * Pins down how device facts are turned into the strings and numbers sent to a server: system
 * name, language, address, device id and time zone offset. The parsing functions are tested with
 * fixed texts. The id and offset tests change shared state, the preference store and the TZ
 * variable, and so set it up or restore it themselves.
 */
#include "server/DeviceInfo.h"
#include "server/Preferences.h"

#include <gtest/gtest.h>

#include <cstdlib>

using Nordwick::Utils::DeviceInfo;

namespace {

TEST(DeviceInfoTest, OperatingSystemDescriptionIsCutBeforeItsSlash) {
    // The cut drops the slash and the character before it: "ab/c" has its slash at index 2 and
    // keeps one character. In "a/b" and "/x" nothing would be left, so the whole text stays.
    const std::pair<const char*, const char*> cases[] = {
        {"Android OS 11 / API-30 (RP1A)", "Android OS 11"},
        {"Linux 6.1.0-18-amd64", "Linux 6.1.0-18-amd64"},
        {"a/b", "a/b"},
        {"/x", "/x"},
        {"ab/c", "a"},
    };
    for (auto [text, expected] : cases) {
        EXPECT_EQ(DeviceInfo::CutOperatingSystemDescription(text), expected) << text;
    }
}

TEST(DeviceInfoTest, LocaleBecomesAOneWordLanguageName) {
    // The encoding after the dot is ignored, and the region matters for Chinese: TW gives the
    // traditional name, while CN or no region gives the simplified one.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "English"},
        {"de_DE", "German"},
        {"pt_BR.utf8", "Portuguese"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_TW", "ChineseTraditional"},
        {"zh", "ChineseSimplified"},
        {"nb_NO", "Norwegian"},
        {"C", "Unknown"},
        {"POSIX", "Unknown"},
        {"", "Unknown"},
    };
    for (auto [locale, expected] : cases) {
        EXPECT_EQ(DeviceInfo::LanguageNameOfLocale(locale), expected) << locale;
    }
}

TEST(DeviceInfoTest, IpEchoAnswerGivesTheAddress) {
    EXPECT_EQ(DeviceInfo::ParseIpEchoAnswer("<body>Current IP Address: 203.0.113.7</body>"), "203.0.113.7");
    // The address starts after the first colon and ends at the next tag; cutting at the last colon
    // would leave only "1" of this one.
    EXPECT_EQ(DeviceInfo::ParseIpEchoAnswer("Address: 2001:db8::1</p>"), "2001:db8::1");
    EXPECT_EQ(DeviceInfo::ParseIpEchoAnswer("no colon here"), "");
}

TEST(DeviceInfoTest, DeviceIdIsMadeOnceAndKeptInThePreferenceStore) {
    Corvelle::Server::Preferences::ClearForTest();
    DeviceInfo::ResetForTest();
    auto id = DeviceInfo::DeviceId();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(Corvelle::Server::Preferences::GetString(DeviceInfo::DEVICE_ID_KEY), id);
    // DeviceInfo forgets its state but the store is kept, so the same id can only come from the
    // store.
    DeviceInfo::ResetForTest(); // a restart
    EXPECT_EQ(DeviceInfo::DeviceId(), id);
    EXPECT_EQ(DeviceInfo::OS(), "Android");
    EXPECT_EQ(DeviceInfo::PlatformName(), "Linux");
    EXPECT_EQ(DeviceInfo::AndroidApiLevel(), 0);
    EXPECT_FALSE(DeviceInfo::OSVersion().empty());
}

TEST(DeviceInfoTest, StandardOffsetIgnoresDaylightSaving) {
    const char* old = std::getenv("TZ");
    // The value is copied because setenv may invalidate the pointer from getenv; afterwards the
    // pointer serves only to tell whether TZ was set.
    std::string saved = old ? old : "";
    // POSIX zones count hours west of UTC as positive: IST-5:30 lies east, 5 * 3600 + 30 * 60 =
    // 19800, and EST5EDT gives -5 * 3600 = -18000 in summer too.
    const std::pair<const char*, long> cases[] = {{"IST-5:30", 19800}, {"EST5EDT,M3.2.0,M11.1.0", -18000}, {"UTC0", 0}};
    for (auto [zone, seconds] : cases) {
        ::setenv("TZ", zone, 1);
        EXPECT_EQ(DeviceInfo::StandardUtcOffset().count(), seconds) << zone;
    }
    old ? ::setenv("TZ", saved.c_str(), 1) : ::unsetenv("TZ");
    ::tzset();
}

} // namespace
