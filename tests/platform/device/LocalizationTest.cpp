/*
 * Exercises the static Localization state against a small asset folder and an in-memory preference
 * store. The fixture writes the language list and tables and then resets Localization; the first
 * query that may initialise it loads them and picks a language from the stored choice, the system
 * locale or the first list entry. Tests that alter files do so before that load, and Restart plays
 * the next run with the same store. The last two tests leave the fixture out: one checks the store
 * kept in PlayerPrefs, the other the languages that the application lists.
 */
#include "platform/device/localization/Localization.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/device/localization/LocalizedString.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sys/stat.h>

using namespace Platform;

namespace {

// Keeps the choice in a map that a test can read or fill directly. The fixture holds it by shared
// pointer, so it outlives Localization::Reset as saved preferences outlive a run.
class MemoryStore final : public ILanguageStore {
public:
    // A key that was never set gives nullopt, which keeps "no choice yet" apart from a stored
    // empty text.
    std::optional<std::string> GetString(std::string_view key) override {
        auto found = values.find(std::string(key));
        return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    void SetString(std::string_view key, std::string_view value) override {
        values[std::string(key)] = std::string(value);
        ++writes;
    }
    std::map<std::string, std::string> values;
    int writes = 0;
};

// Creates the parent folders first, because ofstream does not, and replaces any earlier content.
// The temporary stream closes at the end of its statement, so the text is in the file before the
// caller goes on.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A small asset folder: English (fallback), German, Portuguese (Brazil), Chinese, and a disabled French.
class LocalizationTest : public testing::Test {
protected:
    // The files and the assets override are in place before Reset, and nothing is loaded here, so
    // a test can still change a file and have the first load see it. No locale is set; tests that
    // depend on one call Restart.
    void SetUp() override {
        _assets = Paths::PersistentDataPath() / "assets";
        // The order counts: English comes first and is therefore both the fallback for missing
        // texts and the pick when no locale matches.
        WriteFile(_assets / "lang" / "languages.json", R"json({"languages": [
            {"code": "en", "name": "English", "foreignName": "English"},
            {"code": "de", "name": "German", "foreignName": "Deutsch"},
            {"code": "pt-BR", "name": "Portuguese (Brazil)", "foreignName": "Português"},
            {"code": "zh-CN", "name": "Chinese (Simplified)", "foreignName": "简体中文"},
            {"code": "fr", "name": "French", "foreignName": "Français", "enabled": false}]})json");
        WriteFile(_assets / "lang" / "en.json", R"({"hello": "Hello", "only.en": "English only"})");
        WriteFile(_assets / "lang" / "de.json", R"({"hello": "Hallo"})");
        WriteFile(_assets / "lang" / "pt-BR.json", R"({"hello": "Olá"})");
        WriteFile(_assets / "lang" / "zh-CN.json", R"({"hello": "你好"})");
        WriteFile(_assets / "lang" / "fr.json", R"({"hello": "Bonjour"})");
        Paths::SetAssetsOverride(_assets);
        Localization::Reset();
        Localization::SetStore(_store);
    }

    // A new run of the application with the same preference store.
    void Restart(std::string locale) {
        // Reset comes first so that the next query loads everything again. Store and locale must
        // both be set before that query, because the language is picked during the load.
        Localization::Reset();
        Localization::SetStore(_store);
        Localization::SetSystemLocale(std::move(locale));
    }

    std::filesystem::path _assets;
    std::shared_ptr<MemoryStore> _store = std::make_shared<MemoryStore>();
};

TEST_F(LocalizationTest, FirstStartTakesTheSystemLanguageWhenOfferedElseTheFirst) {
    struct Case {
        const char* locale;
        const char* expected;
    };
    // Codeset and modifier don't count, and a region without its own entry falls to another region
    // of the same language: pt_PT.UTF-8@euro gives pt-BR and zh_TW gives zh-CN.
    const Case cases[] = {
        {"de_DE.UTF-8", "German"},
        {"de_AT", "German"},
        {"pt_PT.UTF-8@euro", "Portuguese (Brazil)"},
        {"zh_TW", "Chinese (Simplified)"},
        {"sv_SE.UTF-8", "English"},
        {"fr_FR", "English"}, // French is disabled
        {"", "English"},
    };
    for (const auto& c : cases) {
        Restart(c.locale);
        EXPECT_EQ(Localization::CurrentLanguage(), c.expected) << c.locale;
    }
    EXPECT_TRUE(_store->values.empty()) << "an automatic pick is not a choice";
}

TEST_F(LocalizationTest, ChoiceIsStoredAndWinsOverTheSystemLocaleAtTheNextStart) {
    Restart("de_DE");
    ASSERT_TRUE(Localization::SetCurrentLanguage("zh-CN"));
    // The choice was made by code, but the value stored is the language's name.
    EXPECT_EQ(_store->values[Localization::LANGUAGE_KEY], "Chinese (Simplified)");

    Restart("de_DE");
    EXPECT_EQ(Localization::CurrentLanguage(), "Chinese (Simplified)");
    EXPECT_EQ(Localization::Get("hello"), "你好");

    // A stored language that is no longer offered: the start behaves like a first start.
    _store->values[Localization::LANGUAGE_KEY] = "French";
    // French is still in the list but disabled, so its stored name is passed over and de_DE
    // decides.
    Restart("de_DE");
    EXPECT_EQ(Localization::CurrentLanguage(), "German");
}

TEST_F(LocalizationTest, TextsFallBackToTheFirstLanguageThenToTheKey) {
    Restart("de");
    LogCapture log;
    EXPECT_EQ(Localization::Get("hello"), "Hallo");
    EXPECT_EQ(Localization::Get("only.en"), "English only");
    EXPECT_EQ(Localization::Get("nowhere"), "nowhere");
    // Asked twice on purpose: the miss is logged once for German and once for the English
    // fallback, and the repeat must leave both counts at 1.
    EXPECT_EQ(Localization::Get("nowhere"), "nowhere");
    EXPECT_EQ(log.Count("no text for \"nowhere\" in German"), 1);
    EXPECT_EQ(log.Count("no text for \"nowhere\" in English"), 1);

    // With a language given, only that table is searched. Get finds "only.en" through the English
    // fallback, while TryGet for German finds nothing.
    EXPECT_EQ(Localization::TryGet("only.en", "German"), std::nullopt);
    EXPECT_EQ(Localization::TryGet("hello", "pt-BR"), "Olá");
    EXPECT_EQ(Localization::TryGet("hello", "fr"), std::nullopt) << "a disabled language's table is not loaded";
}

TEST_F(LocalizationTest, HasLanguageMatchesNamesAndCodesWithTheRegionOptionally) {
    struct Case {
        const char* language;
        bool allowRegion;
        bool skipDisabled;
        bool expected;
    };
    // Columns are language, allowRegion, skipDisabled and expected. With allowRegion the region
    // may be missing or different on either side: "de_CH" and "German (Switzerland)" both reach
    // German, and plain "Portuguese" reaches "Portuguese (Brazil)". Case never matters in these
    // rows, and the empty text matches nothing even with every restriction lifted.
    const Case cases[] = {
        {"German", false, true, true},      {"german", false, true, true},
        {"de", false, true, true},          {"DE", false, true, true},
        {"de-CH", false, true, false},      {"de-CH", true, true, true},
        {"de_CH", true, true, true},        {"German (Switzerland)", true, true, true},
        {"Portuguese", false, true, false}, {"Portuguese", true, true, true},
        {"pt", true, true, true},           {"Chinese", true, true, true},
        {"French", true, true, false},      {"French", true, false, true},
        {"Swedish", true, false, false},    {"", true, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Localization::HasLanguage(c.language, c.allowRegion, true, c.skipDisabled), c.expected)
            << c.language << " region " << c.allowRegion << " skip " << c.skipDisabled;
    }
}

TEST_F(LocalizationTest, HasLanguageWithoutInitialisingKnowsNothingYet) {
    // The third argument says whether the call may initialise. With false it answers from what is
    // loaded, here nothing, and loads nothing itself; with true the same question loads the list
    // first and finds German.
    EXPECT_FALSE(Localization::HasLanguage("German", true, false, true));
    EXPECT_FALSE(Localization::IsInitialized());
    EXPECT_TRUE(Localization::HasLanguage("German", true, true, true));
    EXPECT_TRUE(Localization::IsInitialized());
}

TEST_F(LocalizationTest, ChangingTheLanguageRefreshesLocalizedTexts) {
    Restart("en_US");
    int changes = 0;
    auto counter = Localization::OnLanguageChanged().Connect([&] { ++changes; });
    std::string label;
    // The setter runs once during construction, so the label has its text before any change of
    // language; the change below then calls it again.
    LocalizedText text(LocalizedString("hello"), [&](const std::string& value) { label = value; });
    EXPECT_EQ(label, "Hello");

    ASSERT_TRUE(Localization::SetCurrentLanguage("German"));
    EXPECT_EQ(label, "Hallo");
    EXPECT_EQ(changes, 1);

    // A code and a name for the same language count as equal, so this succeeds without a signal.
    EXPECT_TRUE(Localization::SetCurrentLanguage("de"));
    EXPECT_EQ(changes, 1) << "the same language again is no change";

    // A disabled and an unknown language are refused alike, and a refusal leaves the current
    // language, the stored choice and the change count as they were.
    EXPECT_FALSE(Localization::SetCurrentLanguage("French"));
    EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
    EXPECT_EQ(Localization::CurrentLanguage(), "German");
    EXPECT_EQ(_store->values[Localization::LANGUAGE_KEY], "German");
    EXPECT_EQ(changes, 1);
}

TEST_F(LocalizationTest, ALanguageWhoseTableIsBrokenIsNotOffered) {
    // Cut off before the value, so it does not parse. The tables are checked during the start,
    // which is why German is already missing when the locale is matched and de_DE ends at English.
    WriteFile(_assets / "lang" / "de.json", "{\"hello\": ");
    LogCapture log;
    Restart("de_DE");
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_FALSE(Localization::HasLanguage("German"));
    EXPECT_TRUE(log.Contains("is not valid JSON"));
}

TEST_F(LocalizationTest, WrongEntriesAreSkippedWithALineAndTheRestIsOffered) {
    // Gives the code "../config/settings" below a real, well-formed file to point at, so that
    // entry must be skipped for its code and not because a file is missing.
    WriteFile(_assets / "config" / "settings.json", R"({"hello": "outside lang"})");
    // Entries 0 to 7 are each wrong in one way, 8 and 9 are good, and 10 repeats "de" in capitals.
    // The wrong entries 3 and 4 also use "de", yet they don't count as listed, so entry 9 is still
    // accepted.
    WriteFile(_assets / "lang" / "languages.json", R"json({"languages": [
        5, "de",
        {"code": 5, "name": "Five"},
        {"code": "de", "name": null},
        {"code": "de", "name": "German", "enabled": "yes"},
        {"code": "../config/settings", "name": "Escape"},
        {"code": "/etc/hostname", "name": "Absolute"},
        {"code": "de.json", "name": "Dotted"},
        {"code": "en", "name": "English"},
        {"code": "de", "name": "German", "foreignName": "Deutsch"},
        {"code": "DE", "name": "German again"}]})json");
    LogCapture log;
    // Loaded in a child process first, so that a loader that crashes or hangs shows as another end
    // than Finished and does not take the whole test run with it.
    auto end = TestSupport::RunInChild([] { return Localization::Initialize(); });
    ASSERT_EQ(end, TestSupport::ChildEnd::Finished) << TestSupport::Describe(end);
    Restart("de_DE");
    ASSERT_EQ(Localization::Languages().size(), 2u);
    EXPECT_EQ(Localization::CurrentLanguage(), "German");
    EXPECT_EQ(Localization::Get("hello"), "Hallo");
    // Eight wrong entries and one duplicate. The lines come from the single load after Restart.
    EXPECT_EQ(log.Count("is skipped"), 9);
    for (const char* cause :
         {"language 0 is skipped: it is number", "language 1 is skipped: it is string",
          "language 2 is skipped: its \"code\"", "language 3 is skipped: its \"name\"",
          "language 4 is skipped: its \"enabled\"", "language 5 is skipped: its \"code\"", "\"DE\" is listed twice"}) {
        EXPECT_TRUE(log.Contains(cause)) << cause;
    }
}

TEST_F(LocalizationTest, AListThatCannotBeUsedLeavesEnglish) {
    auto list = _assets / "lang" / "languages.json";
    // Builds a list of disabled entries with the codes x0, x1 and so on, with a comma before each
    // one but the first.
    auto listOf = [](int count) {
        std::string text = "{\"languages\": [";
        for (int i = 0; i < count; ++i) {
            text += std::string(i ? "," : "") + "{\"code\": \"x" + std::to_string(i) + "\", \"enabled\": false}";
        }
        return text + "]}";
    };
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* cause;
    };
    // The two long lists meet different limits. 300 entries come to about 10 KB, below the 65536
    // bytes, and fail on their number; 20000 come to about 700 KB and fail on size.
    const Case cases[] = {
        {"missing", [&] { std::filesystem::remove(list); }, "not found"},
        {"not JSON", [&] { WriteFile(list, "{\"languages\": [1,"); }, "not valid JSON"},
        {"an array", [&] { WriteFile(list, "[]"); }, "has no \"languages\" list"},
        {"a folder", [&] { std::filesystem::create_directories(list); }, "folder"},
        {"a pipe", [&] { ::mkfifo(list.c_str(), 0644); }, "named pipe"},
        {"300 entries", [&] { WriteFile(list, listOf(300)); }, "lists 300 languages, more than 256"},
        {"20000 entries", [&] { WriteFile(list, listOf(20000)); }, "larger than 65536 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears whatever the case before left at this path, be it a file, a folder or a pipe.
        // mkfifo needs the name to be free.
        std::filesystem::remove_all(list);
        c.make();
        LogCapture log;
        // Opening a pipe that has no writer can block for good. In a child that shows as an end
        // other than Finished, and only then does this process load the same path.
        auto end = TestSupport::RunInChild([] { return Localization::Initialize(); });
        ASSERT_EQ(end, TestSupport::ChildEnd::Finished) << TestSupport::Describe(end);
        Restart("de_DE");
        // An unusable list is no failed start: Initialize still returns true, and English is
        // offered with its own table. German is not, although de.json is intact, because no list
        // names it.
        EXPECT_TRUE(Localization::Initialize());
        EXPECT_EQ(Localization::CurrentLanguage(), "English");
        EXPECT_EQ(Localization::Get("hello"), "Hello");
        EXPECT_TRUE(log.Contains(c.cause)) << c.cause;
        EXPECT_TRUE(log.Contains(list.string()));
    }
}

TEST_F(LocalizationTest, ATableOrValueThatIsNotTextIsRefusedWithFileAndKey) {
    // Well-formed JSON, but an array. The whole language drops out, even though it is the first in
    // the list.
    WriteFile(_assets / "lang" / "en.json", "[\"Hello\"]");
    WriteFile(_assets / "lang" / "de.json", R"({"hello": "Hallo", "gone": null, "count": 5, "deep": {"a": "b"},
        "twice": "first", "twice": "second"})");
    LogCapture log;
    Restart("en_US");
    EXPECT_FALSE(Localization::HasLanguage("English"));
    EXPECT_TRUE(log.Contains("en.json is not a table of texts (its top level is array)"));
    for (const char* key : {"'gone' is null", "'count' is number", "'deep' is object", "repeats the key 'twice'"}) {
        EXPECT_TRUE(log.Contains(key)) << key;
    }
    // Wrong values cost only their own keys: German is still offered, and "hello" from the same
    // table reads as usual.
    Localization::SetCurrentLanguage("German");
    EXPECT_EQ(Localization::Get("hello"), "Hallo");
}

TEST(PreferenceLanguageStoreTest, KeepsTheChoiceInThePreferenceStore) {
    // PlayerPrefs is shared by the whole process, so the key is removed before the test and again
    // at its end to keep the choice away from other tests.
    PlayerPrefs::DeleteKey("Localization Language");
    PreferenceLanguageStore store;
    EXPECT_EQ(store.GetString("Localization Language"), std::nullopt);
    store.SetString("Localization Language", "Deutsch");
    EXPECT_EQ(PlayerPrefs::GetString("Localization Language"), "Deutsch");
    // A second store object finds the value, so the choice lives in PlayerPrefs and not in the
    // object that wrote it.
    EXPECT_EQ(PreferenceLanguageStore().GetString("Localization Language"), "Deutsch");
    PlayerPrefs::DeleteKey("Localization Language");
}

TEST(ShippedLanguagesTest, EveryListedLanguageLoadsAndIsOffered) {
    Localization::Reset();
    Localization::SetStore(std::make_shared<MemoryStore>());
    Localization::SetSystemLocale("en_US.UTF-8");
    // The reference is used across the SetCurrentLanguage calls below, which relies on a change of
    // language leaving the list in place.
    const auto& languages = Localization::Languages();
    ASSERT_GE(languages.size(), 12u);
    EXPECT_EQ(Localization::CurrentLanguage(), languages.front().name);
    for (const auto& info : languages) {
        EXPECT_TRUE(info.enabled) << info.name;
        ASSERT_TRUE(Localization::SetCurrentLanguage(info.code)) << info.code;
        // Ties each table to its list entry. Get falls back to the first language, so a table
        // without this key would answer with the first language's name and differ from the entry.
        EXPECT_EQ(Localization::Get("language.name"), info.foreignName);
    }
}

} // namespace
