/*
 * Exercises saved records from memory to disk and back: Load reads a file into a table, Set
 * changes it, Save writes it if needed, and Flush is called before a test looks at the result on
 * disk. Files are planted or damaged directly, FileFaults makes chosen file steps fail, and
 * LogCapture shows what was reported. The rule behind most cases is that a file which could not be
 * understood is moved aside or left alone, not replaced by a save. The last part stores a custom
 * type through PrefsPersistence.
 */
#include "persistence/Prefs.h"
#include "persistence/BinMsg.h"
#include "persistence/BinMsgTestSupport.h"
#include "persistence/PrefsPersistence.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/FileFaults.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Persistence {
namespace {

using namespace Testing;
using Platform::FileOp;

// A missing file and a failed read both give empty text, so comparing with known, non-empty bytes
// also shows that the file exists.
std::string FileBytes(const std::filesystem::path& path) {
    auto file = Platform::AtomicFile::Read(path);
    return file.IsError() ? "" : file.Value().value_or("");
}

// Goes around Prefs to plant any bytes. The unnamed stream closes at the end of its statement, so
// the file is complete before a Load follows.
void PutFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::filesystem::path DataPath(const std::string& name) {
    return Platform::Paths::PersistentDataPath() / name;
}

// Gives the bytes as a string, the form the file helpers here work with; a failed encode gives an
// empty one.
std::string Encoded(const Table& table) {
    auto bytes = BinMsg::Encode(table).ValueOr({});
    return {bytes.begin(), bytes.end()};
}

TEST(PrefsTest, AMissingRecordIsEmptyAndWritesNothingUntilSet) {
    auto record = Prefs::Load("SessionPrefs");
    EXPECT_TRUE(record.Values().Empty());
    EXPECT_EQ(record.InitialSize(), 256);
    record.Save();
    Prefs::Flush();
    EXPECT_FALSE(std::filesystem::exists(DataPath("prefs-SessionPrefs.txt")));
}

TEST(PrefsTest, SavedRecordHoldsExactlyTheEncodedTable) {
    auto record = Prefs::Load("SessionPrefs");
    record.Set("Session", 3);
    record.Save();
    Prefs::Flush();
    auto bytes = FileBytes(DataPath("prefs-SessionPrefs.txt"));
    EXPECT_EQ(ToHex(std::vector<std::uint8_t>(bytes.begin(), bytes.end())),
              "00 00 00 00 00 00 C1 27 53 65 73 73 69 6F 6E 07 03");
    EXPECT_EQ(Prefs::Load("SessionPrefs").Get<int>("Session", 0), 3);
}

TEST(PrefsTest, OnlyAChangedRecordIsWritten) {
    int renames = 0;
    // Used as a probe: returning false lets every step go ahead. Flush has to come before Clear so
    // that the write happens while the probe is in place, and Clear before the captured counter
    // goes away.
    Platform::FileFaults::Set([&](FileOp op, const std::filesystem::path&) {
        renames += op == FileOp::Rename;
        return false;
    });
    auto record = Prefs::Load("RateUsPrefs");
    record.Set("Rate-Yes-clicked", true);
    record.Save();
    record.Save();
    Prefs::Flush();
    Platform::FileFaults::Clear();
    EXPECT_EQ(renames, 1);
}

TEST(PrefsTest, AFolderNamePutsTheRecordInASubFolder) {
    auto path = Prefs::GetPath("Mine", "abc", false);
    EXPECT_TRUE(std::filesystem::is_directory(DataPath("abc"))) << "created on first access";
    EXPECT_EQ(path, DataPath("abc") / "prefs-Mine.txt");
    // With an empty name the dash goes too. The third argument chooses the temporary cache folder
    // over the persistent one.
    EXPECT_EQ(Prefs::GetPath("", "", false).filename(), "prefs.txt");
    EXPECT_EQ(Prefs::GetPath("Cached", "", true).parent_path(), Platform::Paths::TemporaryCachePath());
}

TEST(PrefsTest, GetGivesTheDefaultForAnotherKindOrAMissingKey) {
    auto record = Prefs::Load("SkillPrefs");
    record.Set("Drawing skill", 1);
    // A stored int32 1 is not converted to true: a value of another kind counts as missing and
    // gives the default.
    EXPECT_FALSE(record.Get<bool>("Drawing skill", false));
    EXPECT_EQ(record.Get<int>("Numbers skill", -1), -1);
    EXPECT_EQ(record.Get<int>("Drawing skill", -1), 1);
    EXPECT_EQ(record.Get("Drawing skill", "none"), "none");
}

TEST(PrefsTest, ADamagedRecordIsKeptAsideAndStartsEmpty) {
    Table good;
    good.Set("Session", 7);
    PutFile(DataPath("prefs-SessionPrefs.txt"), Encoded(good));
    std::string damaged = Encoded(good);
    // The message ended in 07 07, so the int32 tag is left without its value and decoding fails.
    damaged.pop_back(); // truncated inside the last value
    PutFile(DataPath("prefs-SkillPrefs.txt"), damaged);

    Platform::LogCapture log;
    auto skills = Prefs::Load("SkillPrefs");
    EXPECT_TRUE(skills.Values().Empty());
    EXPECT_TRUE(log.Contains("prefs-SkillPrefs.txt is damaged"));
    EXPECT_EQ(FileBytes(DataPath("prefs-SkillPrefs.txt.bad")), damaged);
    EXPECT_FALSE(std::filesystem::exists(DataPath("prefs-SkillPrefs.txt")));
    EXPECT_EQ(Prefs::Load("SessionPrefs").Get<int>("Session", 0), 7) << "other records are untouched";

    skills.Set("Drawing skill", 1);
    skills.Save();
    Prefs::Flush();
    EXPECT_EQ(FileBytes(DataPath("prefs-SkillPrefs.txt.bad")), damaged) << "a save never overwrites the kept file";
}

TEST(PrefsTest, ARecordThatCannotBeReadIsKeptAsideNotWrittenOver) {
    // Something that exists but is not a readable file: a folder, a link that leads nowhere but to itself.
    const auto path = DataPath("prefs-SkillPrefs.txt");
    for (const char* kind : {"folder", "loop"}) {
        SCOPED_TRACE(kind);
        std::filesystem::remove_all(path);
        // The first round leaves a folder under this name, so it is cleared before the second one
        // expects a link there.
        std::filesystem::remove_all(DataPath("prefs-SkillPrefs.txt.bad"));
        if (std::string(kind) == "folder") {
            std::filesystem::create_directories(path / "inside");
        } else {
            // The target is the link's own file name, resolved in the same folder, so following it
            // never reaches a file.
            std::filesystem::create_symlink(path.filename(), path);
        }
        Platform::LogCapture log;
        auto skills = Prefs::Load("SkillPrefs");
        EXPECT_TRUE(log.Contains("prefs-SkillPrefs.txt cannot be read"));
        EXPECT_TRUE(log.Contains("kept aside as prefs-SkillPrefs.txt.bad"));
        skills.Set("Drawing skill", 1);
        skills.Save();
        Prefs::Flush();
        EXPECT_EQ(Prefs::Load("SkillPrefs").Get<int>("Drawing skill", 0), 1);
        // Looks at the link itself; plain status would try to follow the loop.
        auto aside = std::filesystem::symlink_status(DataPath("prefs-SkillPrefs.txt.bad")).type();
        EXPECT_EQ(aside, std::string(kind) == "folder" ? std::filesystem::file_type::directory
                                                       : std::filesystem::file_type::symlink);
    }

    // Where it cannot be moved either, no save replaces it.
    std::filesystem::remove_all(path);
    Table good;
    good.Set("Session", 7);
    std::string damaged = Encoded(good);
    damaged.pop_back();
    PutFile(path, damaged);
    // With every rename failing, the damaged file cannot be moved aside. The later save must then
    // be refused and logged, and the file must keep its bytes.
    Platform::FileFaults::Set([](FileOp op, const std::filesystem::path&) { return op == FileOp::Rename; });
    Platform::LogCapture log;
    auto skills = Prefs::Load("SkillPrefs");
    skills.Set("Drawing skill", 2);
    skills.Save();
    Prefs::Flush();
    Platform::FileFaults::Clear();
    EXPECT_TRUE(log.Contains("left as it is"));
    EXPECT_TRUE(log.Contains("is not saved"));
    EXPECT_EQ(FileBytes(path), damaged);
}

TEST(PrefsTest, ShortOrNonTableFilesGiveAnEmptyRecordSilently) {
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"six bytes", std::string(6, '\0')},
        {"root is a list", Encoded(Table{}).substr(0, 6) + "\x81\x07\x01"},
    };
    for (const auto& [name, bytes] : cases) {
        PutFile(DataPath("prefs-Odd.txt"), bytes);
        Platform::LogCapture log;
        EXPECT_TRUE(Prefs::Load("Odd").Values().Empty()) << name;
        EXPECT_TRUE(log.Entries().empty()) << name;
        EXPECT_FALSE(std::filesystem::exists(DataPath("prefs-Odd.txt.bad"))) << name;
    }
}

// Every step of a save can fail; the file then still holds the old record or the new one, and the
// failure is logged (and retried by the next save), never taken for success.
TEST(PrefsTest, AFailedStepOfASaveLeavesTheOldOrTheNewRecord) {
    for (FileOp failing : {FileOp::Open, FileOp::Write, FileOp::Sync, FileOp::Rename, FileOp::SyncFolder}) {
        // Fails the n-th step of one kind, then the next, until a save has fewer than n of them.
        // With one rename per save, n = 1 fails it, and n = 2 sees only one and ends the loop.
        for (int n = 1;; ++n) {
            Prefs::Flush();
            std::filesystem::remove(DataPath("prefs-Fault.txt"));
            auto record = Prefs::Load("Fault");
            record.Set("Session", 1);
            record.Save();
            Prefs::Flush();

            int seen = 0;
            Platform::FileFaults::Set(
                [&](FileOp op, const std::filesystem::path&) { return op == failing && ++seen == n; });
            Platform::LogCapture log;
            record.Set("Session", 2);
            record.Save();
            Prefs::Flush();
            Platform::FileFaults::Clear();
            if (seen < n) {
                EXPECT_GT(n, 1) << "step " << static_cast<int>(failing) << " never ran";
                break; // this save has fewer than n such steps
            }
            int onDisk = Prefs::Load("Fault").Get<int>("Session", 0);
            // The folder is synced after the rename, so only a failure there may find the new
            // record already in place; the other failures must leave 1.
            EXPECT_TRUE(onDisk == 1 || (onDisk == 2 && failing == FileOp::SyncFolder))
                << "step " << static_cast<int>(failing) << " #" << n << " left " << onDisk;
            EXPECT_TRUE(log.Contains("Cannot")) << "the failure is logged";

            record.Save(); // nothing changed since, but the last write failed: write again
            Prefs::Flush();
            EXPECT_EQ(Prefs::Load("Fault").Get<int>("Session", 0), 2);
            auto folder = std::filesystem::directory_iterator(Platform::Paths::PersistentDataPath());
            for (auto& entry : folder) {
                EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "no temporary left";
            }
        }
    }
}

TEST(PrefsTest, SynchronousWriteReportsFailure) {
    Platform::FileFaults::Set([](FileOp op, const std::filesystem::path&) { return op == FileOp::Rename; });
    auto failed = Prefs::Write("Direct", "bytes", "", false);
    Platform::FileFaults::Clear();
    ASSERT_TRUE(failed.IsError());
    EXPECT_NE(failed.GetError().Message().find("Cannot replace"), std::string::npos) << failed.GetError().Message();
    // An empty name gives a path in GetPath but is refused for writing.
    EXPECT_TRUE(Prefs::Write("", "bytes", "", false).IsError());
    EXPECT_FALSE(Prefs::Write("Direct", "bytes", "", false).IsError());
    auto read = Prefs::Read("Direct", "", false);
    ASSERT_FALSE(read.IsError());
    EXPECT_EQ(read.Value(), "bytes");
}

// The comparison operator lets the test compare a loaded badge as a whole.
struct Badge {
    std::string title;
    int level = 0;
    bool operator==(const Badge&) const = default;
};

} // namespace

// Stands outside the unnamed namespace because a template can be specialized only in a namespace
// that encloses it.
template <> struct ValueConverter<Badge> {
    static Value ToValue(const Badge& badge) {
        return Record::Make("Tests", "Tests.Badge", {{"title", badge.title}, {"level", badge.level}});
    }
    static std::optional<Badge> FromValue(const Value& value) {
        auto* record = value.As<RecordPtr>();
        if (!record || !*record || (*record)->type != "Tests.Badge") {
            return std::nullopt;
        }
        Badge badge;
        // Both fields are used without a check. That holds for records decoded against the
        // registered type, where a missing field gets its default and a wrong kind is an error.
        badge.title = *(*record)->Field("title")->As<std::string>();
        badge.level = *(*record)->Field("level")->As<int>();
        return badge;
    }
};

namespace {

TEST(PrefsPersistenceTest, StoresARecordTypeUnderData) {
    RecordTypes::Register({"Tests", "Tests.Badge", {{"title", std::string()}, {"level", 0}}});
    PrefsPersistence<Badge> store("Badges", "awards");
    EXPECT_FALSE(store.Load().has_value());
    store.Save({"Painter", 3});
    Prefs::Flush();

    // A second store object, so the badge has to come from the file, not from the first one's
    // memory.
    PrefsPersistence<Badge> reloaded("Badges", "awards");
    EXPECT_EQ(reloaded.Load(), (Badge{"Painter", 3}));
    auto bytes = FileBytes(DataPath("awards/prefs-Badges.txt"));
    // Byte 6 is the first after the header, a table of one entry. The key takes bytes 7 to 11, a
    // tag and four letters, so the record tag is byte 12. The cast is needed because C1 may be
    // negative as a char.
    EXPECT_EQ(static_cast<unsigned char>(bytes[6]), 0xC1);
    EXPECT_EQ(bytes[12], 0x19) << "the record follows the key \"data\"";
}

} // namespace
} // namespace Persistence
