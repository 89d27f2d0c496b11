/*
 * Tests the stores that PersistenceFactory creates, from the text they put on disk to what they
 * load back, along with the bounded dictionary and the date format they use. Two small models,
 * Ticket and Settings, bring their own JSON conversions. Saves are written in the background, so a
 * test that looks at a file directly first calls Engine::Reset, which waits for the write. Other
 * tests put damaged files in place or make file operations fail to see what survives.
 */
#include "persistence/JsonText.h"
#include "persistence/LimitDictionary.h"
#include "persistence/PersistenceFactory.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/FileFaults.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>

namespace Persistence::Models {

// JSON_TYPE_NAME names the declared type and the virtual JsonTypeName the actual one. For a plain
// Ticket the two agree; for a derived ticket they differ, which is what the type name test relies
// on.
struct Ticket {
    std::string Token;
    std::chrono::system_clock::time_point ExpiresIn{};
    int Uses = 0;
    static constexpr const char* JSON_TYPE_NAME = "Ticket";
    virtual ~Ticket() = default;
    virtual std::string JsonTypeName() const { return JSON_TYPE_NAME; }
};

struct GoldenTicket : Ticket {
    std::string JsonTypeName() const override { return "GoldenTicket"; }
};

void to_json(Json& json, const Ticket& ticket) {
    json =
        Json{{"Token", ticket.Token}, {"ExpiresIn", JsonText::FormatDateTime(ticket.ExpiresIn)}, {"Uses", ticket.Uses}};
}

// Token and Uses may be absent and then become empty and 0. The date may not: a missing one is
// read as an empty string, which ParseDateTime rejects, and the load fails with ConvertError.
void from_json(const Json& json, Ticket& ticket) {
    ticket.Token = json.value("Token", "");
    auto when = JsonText::ParseDateTime(json.value("ExpiresIn", ""));
    if (!when) {
        throw ConvertError("ExpiresIn is not a date");
    }
    ticket.ExpiresIn = *when;
    ticket.Uses = json.value("Uses", 0);
}

struct Settings {
    bool music = true;
    double volume = 0.5;
    std::vector<std::string> names;
    std::optional<std::string> nickname;
    std::map<std::string, int> counts;
};

void to_json(Json& json, const Settings& s) {
    json =
        Json{{"music", s.music}, {"volume", s.volume}, {"names", s.names}, {"nickname", nullptr}, {"counts", s.counts}};
    // The nickname starts as null and is replaced only if set, so the key is written either way.
    // from_json needs that, because at() throws on a missing key.
    if (s.nickname) {
        json["nickname"] = *s.nickname;
    }
}

void from_json(const Json& json, Settings& s) {
    s.music = json.at("music").get<bool>();
    s.volume = json.at("volume").get<double>();
    s.names = json.at("names").get<std::vector<std::string>>();
    s.nickname = json.at("nickname").is_null() ? std::nullopt : std::optional(json.at("nickname").get<std::string>());
    s.counts = json.at("counts").get<std::map<std::string, int>>();
}

} // namespace Persistence::Models

namespace Persistence {
namespace {

using namespace std::chrono;
using Models::Settings;
using Models::Ticket;

std::filesystem::path DataPath(const std::string& name) {
    return Platform::Paths::PersistentDataPath() / name;
}

// Writes past the store, replacing the file's content. Binary mode keeps the bytes exactly as
// given, which the byte order mark test needs.
void PutFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A missing, unreadable or empty file gives "" in each case, so tests compare with the full
// expected text or check existence separately.
std::string FileText(const std::filesystem::path& path) {
    auto file = Platform::AtomicFile::Read(path);
    return file.IsError() ? "" : file.Value().value_or("");
}

// All fields but the token are fixed, so tickets differ only by token and the expected file text
// can be written out in full.
Ticket MakeTicket(std::string token) {
    Ticket ticket;
    ticket.Token = std::move(token);
    ticket.ExpiresIn = sys_days(2024y / 5 / 1) + hours(10);
    ticket.Uses = 2;
    return ticket;
}

// With a limit of 2, adding c drops a. The second Add of b neither changes its value nor renews
// its age, and neither does looking it up, so adding d drops b and leaves c and d.
TEST(LimitDictionaryTest, ForgetsTheOldestKeyBeyondItsLimit) {
    LimitDictionary<std::string, int> map(2);
    map.Add("a", 1);
    map.Add("b", 2);
    map.Add("c", 3);
    map.Add("b", 20);
    int value = 0;
    EXPECT_FALSE(map.TryGetValue("a", value));
    EXPECT_TRUE(map.TryGetValue("b", value));
    EXPECT_EQ(value, 2) << "adding a present key changes nothing";
    map.Add("d", 4);
    EXPECT_FALSE(map.TryGetValue("b", value)) << "a lookup does not make a key younger";
    EXPECT_TRUE(map.TryGetValue("c", value) && map.TryGetValue("d", value));
    try {
        LimitDictionary<int, int> invalid(0);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Limit should be a positive value");
    }
}

TEST(FilePersistenceTest, TheTokenStoreWritesIndentedJsonInServerTokenTxt) {
    auto store = PersistenceFactory::Create<Ticket>("Token", "Server", PersistenceType::NewtonJsonFile);
    store->Save(MakeTicket("abc"));
    Platform::Engine::Reset(); // waits for the write, as the app's shutdown does
    EXPECT_EQ(FileText(DataPath("Server/Token.txt")),
              "{\n  \"Token\": \"abc\",\n  \"ExpiresIn\": \"2024-05-01T10:00:00Z\",\n  \"Uses\": 2\n}");
    auto loaded = store->Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Token, "abc");
    EXPECT_EQ(loaded->ExpiresIn, MakeTicket("").ExpiresIn);

    auto none = PersistenceFactory::Create<Ticket>("Token", "Server", PersistenceType::None);
    // The cast checks the kind of store; the load after it checks that both kinds read the same
    // file in the same format.
    EXPECT_NE(dynamic_cast<FilePersistence<Ticket>*>(none.get()), nullptr);
    EXPECT_EQ(none->Load()->Token, "abc") << "None is the same store as NewtonJsonFile";
}

TEST(FilePersistenceTest, AutomaticTypeNamesMarkOnlyDerivedObjects) {
    NewtonJsonConverter<Ticket> named(true);
    NewtonJsonConverter<Ticket> plain(false);
    Models::GoldenTicket golden;
    // The first 28 characters reach exactly to the comma after the type name, so this also checks
    // that $type is the first key.
    EXPECT_EQ(named.Convert(static_cast<const Ticket&>(golden)).substr(0, 28), "{\n  \"$type\": \"GoldenTicket\",");
    EXPECT_EQ(plain.Convert(static_cast<const Ticket&>(golden)).find("$type"), std::string::npos);
    EXPECT_EQ(named.Convert(MakeTicket("x")), plain.Convert(MakeTicket("x")));
}

TEST(FilePersistenceTest, CompactJsonLoadsDespiteAByteOrderMarkOrTrailingLines) {
    auto store = PersistenceFactory::Create<Ticket>("Plain", "", PersistenceType::JsonFile);
    store->Save(MakeTicket("t"));
    Platform::Engine::Reset();
    std::string text = FileText(DataPath("Plain.txt"));
    EXPECT_EQ(text.find('\n'), std::string::npos) << "compact";
    // Puts the three bytes of the UTF-8 byte order mark in front and blank lines behind, as an
    // outside editor might leave them.
    PutFile(DataPath("Plain.txt"), "\xEF\xBB\xBF" + text + "\n\n  \n");
    EXPECT_EQ(store->Load()->Token, "t");
    PutFile(DataPath("Plain.txt"), "no braces here");
    EXPECT_FALSE(store->Load());
}

TEST(FilePersistenceTest, MissingFilesLoadAsNone) {
    for (auto type : {PersistenceType::JsonFile, PersistenceType::NewtonJsonFile, PersistenceType::XmlFile}) {
        EXPECT_FALSE(PersistenceFactory::Create<Settings>("Nothing", "here", type)->Load());
    }
}

TEST(FilePersistenceTest, AFileThatDoesNotParseIsKeptAsideAndLoadsAsNone) {
    // The cases fail in different ways: the first is cut off inside a string, the second is valid
    // JSON whose values have the wrong types, the third is XML with unclosed elements. A failed
    // conversion is thus treated like a syntax error.
    const std::pair<PersistenceType, const char*> cases[] = {
        {PersistenceType::NewtonJsonFile, "{\"Token\": \"cut"},
        {PersistenceType::JsonFile, "{\"Token\": 5, \"ExpiresIn\": []}"},
        {PersistenceType::XmlFile, "<Data><Token>unclosed"},
    };
    for (auto [type, text] : cases) {
        auto store = PersistenceFactory::Create<Ticket>("Broken", "", type);
        PutFile(DataPath("Broken.txt"), text);
        Platform::LogCapture log;
        EXPECT_FALSE(store->Load());
        EXPECT_TRUE(log.Contains("Broken.txt does not parse"));
        // The damaged text is kept under a new name, unchanged. All rounds use the same file name,
        // so each must also replace the .bad file of the round before.
        EXPECT_EQ(FileText(DataPath("Broken.txt.bad")), text);
        EXPECT_FALSE(std::filesystem::exists(DataPath("Broken.txt")));
    }
}

TEST(FilePersistenceTest, TheLastOfManySavesWinsAndLoadSeesIt) {
    auto store = PersistenceFactory::Create<Ticket>("Busy", "", PersistenceType::NewtonJsonFile);
    int writes = 0;
    // The hook is used only to count: each rename marks a finished file write, and returning false
    // lets the operation go ahead.
    Platform::FileFaults::Set([&](Platform::FileOp op, const std::filesystem::path&) {
        writes += op == Platform::FileOp::Rename;
        return false;
    });
    for (int i = 0; i < 200; ++i) {
        store->Save(MakeTicket("v" + std::to_string(i)));
    }
    EXPECT_EQ(store->Load()->Token, "v199") << "a load waits for the writes asked for before it";
    Platform::FileFaults::Clear();
    // The number of writes is left open between 1 and 200, because the store may merge saves that
    // follow each other quickly; only the last value is certain.
    EXPECT_LE(writes, 200);
    EXPECT_GE(writes, 1);
}

TEST(FilePersistenceTest, AFailedBackgroundWriteIsLoggedAndKeepsTheOldFile) {
    auto store = PersistenceFactory::Create<Ticket>("Fragile", "", PersistenceType::NewtonJsonFile);
    store->Save(MakeTicket("old"));
    // Waits until the old ticket is on disk before the fault is set, otherwise that write could
    // fail as well.
    Platform::Engine::Reset();
    Platform::FileFaults::Set(
        [](Platform::FileOp op, const std::filesystem::path&) { return op == Platform::FileOp::Sync; });
    Platform::LogCapture log;
    store->Save(MakeTicket("new"));
    // Waits for the second write while the fault is still set; clearing it earlier could let the
    // new ticket through. The failure shows only in the log, as Save returns before the write is
    // done.
    Platform::Engine::Reset();
    Platform::FileFaults::Clear();
    EXPECT_TRUE(log.Contains("Cannot sync"));
    EXPECT_EQ(store->Load()->Token, "old");
}

TEST(FileXmlPersistenceTest, KeepsEveryJsonKindOfAModel) {
    auto store = PersistenceFactory::Create<Settings>("Settings", "xml", PersistenceType::XmlFile);
    Settings settings;
    settings.music = false;
    settings.volume = 0.25;
    // The second name holds characters that XML must escape. Likewise "two words" can't be an
    // element name, so it is stored as a member element with a name attribute.
    settings.names = {"Ann", "<Bo & Co>"};
    settings.counts = {{"two words", 2}, {"plain", -1}};
    store->Save(settings);
    Platform::Engine::Reset();
    auto text = FileText(DataPath("xml/Settings.txt"));
    EXPECT_NE(text.find("<Settings type=\"object\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<member name=\"two words\" type=\"number\">2</member>"), std::string::npos) << text;
    auto loaded = store->Load();
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->music);
    EXPECT_EQ(loaded->volume, 0.25);
    EXPECT_EQ(loaded->names, settings.names);
    EXPECT_FALSE(loaded->nickname);
    EXPECT_EQ(loaded->counts, settings.counts);
}

TEST(JsonTextTest, DateTimesAreIso8601) {
    auto base = sys_days(2024y / 2 / 29) + hours(23) + minutes(59) + seconds(58);
    // A text with an offset is brought back to UTC: 01:59:58 on 1 March minus two hours is
    // 23:59:58 on 29 February. A text without a zone is read as UTC, and times before 1970 work
    // too.
    const std::pair<const char*, system_clock::time_point> cases[] = {
        {"2024-02-29T23:59:58Z", base},
        {"2024-02-29T23:59:58.5Z", base + milliseconds(500)},
        {"2024-03-01T01:59:58+02:00", base},
        {"2024-02-29T23:59:58", base},
        {"1969-12-31T23:59:59Z", sys_days(1970y / 1 / 1) - seconds(1)},
    };
    for (auto [text, when] : cases) {
        EXPECT_EQ(JsonText::ParseDateTime(text), when) << text;
    }
    EXPECT_EQ(JsonText::FormatDateTime(base + milliseconds(500)), "2024-02-29T23:59:58.5Z");
    // Rejects an empty text, a day that doesn't exist, an unknown zone letter and plain words. The
    // years 4293 and 1600 are well formed but lie outside what a 64-bit count of nanoseconds
    // around 1970 can hold, roughly 1677 to 2262.
    for (const char* bad : {"", "2024-02-30T00:00:00Z", "2024-01-01T00:00:00Q", "yesterday", "4293-01-01T00:00:00Z",
                            "1600-01-01T00:00:00Z"}) {
        EXPECT_FALSE(JsonText::ParseDateTime(bad)) << bad;
    }
}

} // namespace
} // namespace Persistence
