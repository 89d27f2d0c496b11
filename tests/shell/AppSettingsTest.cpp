/*
 * Checks how application settings are read from JSON files and which files are turned away. The
 * tests write small files into the data folder, load them, and look at the result through
 * AppSettings and the Constants fields it fills. A file is taken whole or not at all: after a
 * refusal the earlier values must still stand and the message must name the cause. The settings
 * live in static state, so each test ends by clearing them.
 */
#include "shell/Settings/AppSettings.h"
#include "shell/Common/Constants.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

using Coloring1::Common::AppSettings;
using Coloring1::Common::Constants;

namespace {

class AppSettingsTest : public testing::Test {
protected:
    void TearDown() override { AppSettings::Clear(); }

    // An existing file of the same name is overwritten, which lets loops reuse one name. The
    // temporary stream is closed at the end of its statement, so the text is on disk before the
    // path is returned.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        auto path = Platform::Paths::PersistentDataPath() / name;
        std::ofstream(path) << text;
        return path;
    }
};

} // namespace

TEST_F(AppSettingsTest, ShippedFileKnowsEveryKeyAndLeavesThemEmpty) {
    Platform::LogCapture log;
    ASSERT_FALSE(AppSettings::LoadDefaults().IsError());
    EXPECT_TRUE(log.Entries().empty()) << "the shipped file names only known keys";
    for (const auto& key : AppSettings::Keys()) {
        EXPECT_FALSE(AppSettings::IsSet(key)) << key;
    }
}

TEST_F(AppSettingsTest, OverrideFileSetsConstantsAndWarnsOfUnknownKeys) {
    Platform::LogCapture log;
    auto file = Write("mine.json", R"({"FAQ": "https://example.org/faq", "contactUsMail": "help@example.org",
                                       "mystery": "x"})");
    ASSERT_FALSE(AppSettings::LoadDefaults(&file).IsError());
    EXPECT_EQ(Constants::FAQ, "https://example.org/faq");
    EXPECT_EQ(AppSettings::Get("contactUsMail"), "help@example.org");
    EXPECT_TRUE(log.Contains("Unknown setting 'mystery'"));
    // The log must name the unknown key but never show a value, not even that of a known key.
    EXPECT_FALSE(log.Contains("help@example.org")) << "values are never logged";
}

TEST_F(AppSettingsTest, UrlConfigObjectIsKeptMemberByMember) {
    Platform::LogCapture log;
    // Members of the nested object become dotted keys, such as "URL Config._urls.UserAdd". The
    // last member is a top-level key that merely looks like one of these; it must be reported as
    // unknown and must not replace the nested address.
    auto file = Write("urls.json", R"({"URL Config": {"_serverBaseUrl": "https://api.example.org",
        "_urls": {"UserAdd": "/user/add", "Token": "", "Blogs": "/blogs"}, "_ipEchoUrl": "https://ip.example.org",
        "_mystery": "x"}, "AMPLITUDE_API_KEY": "0123456789abcdef0123456789abcdef", "URL Config._serverBaseUrl": "x"})");
    ASSERT_FALSE(AppSettings::Load(file).IsError());
    EXPECT_EQ(AppSettings::Get("URL Config._serverBaseUrl"), "https://api.example.org");
    EXPECT_EQ(AppSettings::Get("URL Config._urls.UserAdd"), "/user/add");
    // Find tells a key that was given empty from one that was not given (nullptr); a value alone
    // would not show the difference.
    ASSERT_NE(AppSettings::Find("URL Config._urls.Token"), nullptr) << "an empty value given still overrides";
    EXPECT_EQ(AppSettings::Find("URL Config._urls.UserUpdate"), nullptr) << "not given: the shipped value stays";
    EXPECT_EQ(AppSettings::Get("URL Config._ipEchoUrl"), "https://ip.example.org");
    EXPECT_TRUE(AppSettings::IsSet("AMPLITUDE_API_KEY"));
    // The third entry includes the closing quote and the next word, so it matches only when the
    // reported name ends exactly there.
    for (const char* unknown : {"URL Config._urls.Blogs", "URL Config._mystery", "URL Config._serverBaseUrl' in"}) {
        EXPECT_EQ(log.Count(std::string("Unknown setting '") + unknown), 1) << unknown;
    }
    EXPECT_FALSE(log.Contains("api.example.org")) << "values are never logged";
}

TEST_F(AppSettingsTest, FilesThatBreakARuleAreRefusedWholeWithTheirCause) {
    // Loaded first so that there is a value to lose. FAQ must keep it through every refusal, while
    // youtubeLink, which most bad files set correctly, must stay empty; a half-applied file would
    // show up in one or the other.
    auto good = Write("good.json", R"({"FAQ": "https://example.org/faq"})");
    ASSERT_FALSE(AppSettings::Load(good).IsError());
    // Both loops start at 1 because the outer object already counts as a level: nested(9) adds 8
    // arrays, nested(8) adds 7.
    auto nested = [](int levels) {
        std::string text = R"({"youtubeLink": "https://x", "n": )";
        for (int i = 1; i < levels; ++i) { // the top object is level 1
            text += "[";
        }
        text += "1";
        for (int i = 1; i < levels; ++i) {
            text += "]";
        }
        return text + "}";
    };
    // The 2 stands for the closing quote and brace, so the file is exactly the requested size. The
    // size must be at least that of the opening text plus 2, or the unsigned subtraction wraps
    // round.
    auto sized = [](std::size_t bytes) {
        std::string text = R"({"youtubeLink": "https://x", "pad": ")";
        return text + std::string(bytes - text.size() - 2, ' ') + "\"}";
    };
    struct Case {
        const char* name;
        std::string text;
        const char* cause;
    };
    // Offsets count bytes from 0. In {"volume": NaN} the N is byte 11; the text cut short is 27
    // bytes long, so offset 27 is its end. The last three rows are invalid UTF-8 in different
    // ways: E9 begins a sequence that never continues, ED A0 80 encodes the surrogate U+D800, and
    // C0 AF spells "/" in two bytes instead of one.
    const Case cases[] = {
        {"not JSON", "{not json", "is not JSON ("},
        {"cut short", R"({"youtubeLink": "https://x")", "(byte offset 27)"},
        {"NaN", R"({"volume": NaN})", "(byte offset 11)"},
        {"a number too large", R"({"volume": 1e400})", "1e400"},
        {"an array", "[1, 2]", "holds array, not a JSON object"},
        {"a known key with a number", R"({"FAQ": 5, "youtubeLink": "https://x"})", "Setting 'FAQ' must be a string"},
        {"URL Config not an object", R"({"youtubeLink": "https://x", "URL Config": "https://x"})",
         "Setting 'URL Config' must be an object"},
        {"a path that is a number", R"({"youtubeLink": "https://x", "URL Config": {"_urls": {"Token": 5}}})",
         "Setting 'URL Config._urls.Token' must be a string"},
        {"64 KiB and a byte", sized(AppSettings::MAX_FILE_BYTES + 1), "larger than 64 KiB"},
        {"nine levels", nested(9), "nests deeper than 8 levels"},
        {"Latin-1 bytes", "{\"youtubeLink\": \"caf\xE9\"}", "is not UTF-8"},
        {"an encoded surrogate", "{\"youtubeLink\": \"\xED\xA0\x80\"}", "is not UTF-8"},
        {"an overlong slash", "{\"youtubeLink\": \"\xC0\xAF\"}", "is not UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto loaded = AppSettings::Load(Write("bad.json", c.text));
        ASSERT_TRUE(loaded.IsError());
        EXPECT_NE(loaded.GetError().Message().find(c.cause), std::string::npos) << loaded.GetError().Message();
        EXPECT_EQ(Constants::FAQ, "https://example.org/faq");
        EXPECT_EQ(Constants::youtubeLink, "");
    }
    EXPECT_TRUE(AppSettings::Load("/nonexistent/settings.json").IsError());
    auto missing = std::filesystem::path("/nonexistent/settings.json");
    auto both = AppSettings::LoadDefaults(&missing);
    ASSERT_TRUE(both.IsError()) << "the shipped file loads, the given one is refused";
    EXPECT_NE(both.GetError().Message().find("not found: /nonexistent/settings.json"), std::string::npos);

    // At the limits a file is read.
    for (const auto& text :
         {sized(AppSettings::MAX_FILE_BYTES), nested(8), std::string("{\"youtubeLink\": \"https://x\xC3\xA9\"}")}) {
        EXPECT_FALSE(AppSettings::Load(Write("edge.json", text)).IsError());
    }
    // The last text in the list is loaded last, so its value is the one left; it also shows that
    // valid UTF-8 beyond ASCII is kept unchanged.
    EXPECT_EQ(Constants::youtubeLink, "https://x\xC3\xA9");
}

TEST_F(AppSettingsTest, ASettingsPathThatIsNotAFileIsRefusedWithoutWaiting) {
    auto dir = Platform::Paths::PersistentDataPath() / "kinds";
    std::filesystem::create_directories(dir / "folder.json");
    // Opening a named pipe for reading normally waits until someone opens it for writing, so a
    // loader that opened it blindly would hang.
    ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0644), 0);
    // A relative target is resolved from the link's own folder, so this link points at itself.
    std::filesystem::create_symlink("loop.json", dir / "loop.json");
    ASSERT_FALSE(AppSettings::Load(Write("good.json", R"({"FAQ": "https://example.org/faq"})")).IsError());
    for (const auto& [name, cause] :
         {std::pair{"folder.json", "folder"}, {"pipe.json", "named pipe"}, {"loop.json", "loop of symbolic links"}}) {
        SCOPED_TRACE(name);
        auto path = dir / name;
        // The first attempt runs in a child process, so a wait would not hold up the test itself.
        // Only when the child has finished is the same call made here to look at its message.
        auto end = TestSupport::RunInChild([&] { return AppSettings::Load(path).IsError(); });
        ASSERT_EQ(end, TestSupport::ChildEnd::Finished) << TestSupport::Describe(end);
        auto loaded = AppSettings::Load(path);
        ASSERT_TRUE(loaded.IsError());
        const auto& message = loaded.GetError().Message();
        EXPECT_NE(message.find(path.string()), std::string::npos) << message;
        EXPECT_NE(message.find(cause), std::string::npos) << message;
        EXPECT_EQ(Constants::FAQ, "https://example.org/faq") << "the previous settings stay";
    }
}

TEST_F(AppSettingsTest, AnAddressSettingTakesOnlyAPlainAddressAndNamesTheKeyItRefuses) {
    ASSERT_FALSE(AppSettings::Load(Write("good.json", R"({"FAQ": "https://example.org/faq"})")).IsError());
    struct Case {
        const char* key;
        std::string value;
        const char* cause; // nullptr: taken
    };
    // U+202E reverses the display of what follows, so "gpj.exe" would be shown as "exe.jpg". The
    // long address has 20 + 3000 = 3020 bytes against a limit of 2048. The Token rows would each
    // lead away from the configured server: "//" begins a new host, and "@" would turn the base
    // address into user information.
    const Case cases[] = {
        {"FAQ", "https://example.org/faq?x=1#top", nullptr},
        {"youtubeLink", "HTTP://example.org", nullptr},
        {"contactUsMail", "help@example.org", nullptr},
        {"URL Config._urls.UserAdd", "/user/add", nullptr},
        {"URL Config._urls.UserUpdate", "v1/update", nullptr},
        {"URL Config._serverBaseUrl", "https://api.example.org:8443/v1", nullptr},
        {"FAQ", "https://example.org\\u0000.evil", "control character"},
        {"FAQ", "https://example.org/\\r\\nX-Injected: 1", "control character"},
        {"FAQ", "https://example.org/\\u001b[2J", "control character"},
        {"FAQ", "https://example.org/\\u202egpj.exe", "direction character"},
        {"FAQ", "file:///etc/passwd", "not an absolute http or https address"},
        {"youtubeLink", "javascript:alert(1)", "not an absolute http or https address"},
        {"instagramLink", "data:text/html,<b>x</b>", "not an absolute http or https address"},
        {"appLinkAndroid", "intent://scan/#Intent;scheme=x;end", "not an absolute http or https address"},
        {"facebookLink", "mailto:a@example.org", "not an absolute http or https address"},
        {"privacyAndPolicy", "../privacy.html", "not an absolute http or https address"},
        {"termsAndCondition", "https:///nohost", "no host"},
        {"analyticsUploadUrl", "https://example.org/" + std::string(3000, 'a'), "longer than 2048 bytes"},
        {"contactUsMail", "help@example.org?body=x", "not an e-mail address"},
        {"contactUsMail", "a?cc=b@example.org", "not an e-mail address"},
        {"URL Config._urls.Token", "//evil.example.org/token", "not a path on the server"},
        {"URL Config._urls.Token", "@evil.example.org/token", "not a path on the server"},
        {"URL Config._urls.Token", "https://evil.example.org/token", "not a path on the server"},
    };
    for (const auto& c : cases) {
        // Cut to 60 characters so that the 3000-character value does not flood the output.
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.substr(0, 60));
        std::string key = c.key;
        std::string json;
        // The longer prefix has to be tested first, since these keys also begin with "URL Config."
        // and would otherwise become a single member called "_urls.Token". The prefixes are 17 and
        // 11 characters long, which is where substr starts.
        if (key.rfind("URL Config._urls.", 0) == 0) {
            json = R"({"URL Config": {"_urls": {")" + key.substr(17) + R"(": ")" + c.value + R"("}}})";
        } else if (key.rfind("URL Config.", 0) == 0) {
            json = R"({"URL Config": {")" + key.substr(11) + R"(": ")" + c.value + R"("}})";
        } else {
            json = R"({")" + key + R"(": ")" + c.value + R"("})";
        }
        auto loaded = AppSettings::Load(Write("address.json", json));
        if (!c.cause) {
            EXPECT_FALSE(loaded.IsError()) << loaded.GetError().Message();
            EXPECT_EQ(AppSettings::Get(key), c.value);
            continue;
        }
        ASSERT_TRUE(loaded.IsError());
        const auto& message = loaded.GetError().Message();
        // The message must give the full dotted key, not just the member name inside the nested
        // object.
        EXPECT_NE(message.find("Setting '" + key + "'"), std::string::npos) << message;
        EXPECT_NE(message.find(c.cause), std::string::npos) << message;
    }
    // This value comes from the first row. Five further files were accepted after it without
    // naming FAQ, so loading a file leaves the keys it does not mention as they were.
    EXPECT_EQ(Constants::FAQ, "https://example.org/faq?x=1#top") << "a refused file changed nothing";
}
