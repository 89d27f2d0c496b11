/*
 * Checks that the preference store keeps its values across runs and never loses a file it could
 * not read. PlayerPrefs is static and loads its file on the first access, so a test writes a raw
 * file first, then asks for a key, and uses Engine::Reset to make the next access load again.
 * FileFaults counts or refuses renames, the step that puts a new store in place or moves a damaged
 * one aside. Save and Flush together bring changes to disk.
 */
#include "platform/device/PlayerPrefs.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/FileFaults.h"

#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace Platform {
namespace {

TEST(PlayerPrefsTest, KeepsTypedValuesAcrossARestart) {
    PlayerPrefs::SetInt("FirstGame", 3);
    PlayerPrefs::SetFloat("Volume", 0.25f);
    PlayerPrefs::SetString("Last Language Name", "FRANÇAIS");
    PlayerPrefs::SetInt("Gone", 1);
    PlayerPrefs::DeleteKey("Gone");
    Engine::Reset(); // flushes and forgets: the next read loads the file

    EXPECT_EQ(PlayerPrefs::GetInt("FirstGame"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("Last Language Name"), "FRANÇAIS");
    EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));
    EXPECT_EQ(PlayerPrefs::GetInt("Volume", -1), -1) << "another type reads as the default";
    EXPECT_EQ(PlayerPrefs::GetString("FirstGame", "none"), "none");
    // A key holds one value of one type: storing text replaces the 3, and reading it as an int now
    // gives the default.
    PlayerPrefs::SetString("FirstGame", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("FirstGame", -1), -1);
}

TEST(PlayerPrefsTest, ABurstOfChangesIsOneWrite) {
    int writes = 0;
    // The hook only counts, as returning false lets the operation go on. A write ends with a
    // rename to the store's file name, so the renames with that name are the finished writes.
    FileFaults::Set([&](FileOp op, const std::filesystem::path& path) {
        writes += op == FileOp::Rename && path.filename() == PlayerPrefs::FILE_NAME;
        return false;
    });
    for (int i = 0; i < 1000; ++i) {
        PlayerPrefs::SetInt("cell" + std::to_string(i), 1);
    }
    PlayerPrefs::Save();
    // Flush has to end before Clear, so that the write still passes the counting hook.
    PlayerPrefs::Flush();
    FileFaults::Clear();
    EXPECT_EQ(writes, 1);
    Engine::Reset();
    EXPECT_EQ(PlayerPrefs::GetInt("cell999"), 1);
}

TEST(PlayerPrefsTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    std::filesystem::create_directories(PlayerPrefs::FilePath().parent_path());
    std::ofstream(PlayerPrefs::FilePath()) << "{\"int\": {\"FirstGame\": ";
    LogCapture log;
    // This question triggers the load, so the capture must already be open to see the damage
    // reported.
    EXPECT_FALSE(PlayerPrefs::HasKey("FirstGame"));
    EXPECT_TRUE(log.Contains("is damaged"));
    auto aside = PlayerPrefs::FilePath();
    aside += ".bad";
    EXPECT_TRUE(std::filesystem::exists(aside));
}

// Writes the raw text as the store's file. It must run before the first access or after
// Engine::Reset, or PlayerPrefs goes on with what it has already loaded. Binary mode keeps the
// bytes equal for the comparison with the copy kept aside.
void WriteStore(const std::string& text) {
    std::filesystem::create_directories(PlayerPrefs::FilePath().parent_path());
    std::ofstream(PlayerPrefs::FilePath(), std::ios::binary) << text;
}

// Appends the suffix to the full file name, as in preferences.json.1.bad. A missing copy and a
// failed read both give "(none)", so callers can compare plain strings.
std::string ReadAside(const char* suffix = ".bad") {
    auto path = PlayerPrefs::FilePath();
    path += suffix;
    return AtomicFile::Read(path).ValueOr(std::nullopt).value_or("(none)");
}

TEST(PlayerPrefsTest, OneBadEntryIsDroppedAndEveryOtherKept) {
    // "Session", "Loud" and "Null" have the wrong type for their section, and 1e12 is beyond an
    // int, which ends near 2.1e9. Each is dropped by itself, while "extra" is reported as a
    // section.
    const std::string damaged = R"({"int": {"Session": "three", "FirstGame": 3, "Huge": 1e12},
                                    "float": {"Volume": 0.5, "Loud": "max"},
                                    "string": {"Last Language Name": "fr", "Null": null},
                                    "extra": 1})";
    WriteStore(damaged);
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("FirstGame"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Last Language Name"), "fr");
    for (const char* key : {"Session", "Huge", "Loud", "Null"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
        EXPECT_TRUE(log.Contains("entry '" + std::string(key) + "'")) << key;
    }
    EXPECT_TRUE(log.Contains("section 'extra'"));
    EXPECT_EQ(ReadAside(), damaged) << "the file as it was";

    PlayerPrefs::Flush(); // the store is written again without what was dropped
    Engine::Reset();
    // A new capture, because the first one still holds the lines about the dropped entries.
    LogCapture again;
    EXPECT_EQ(PlayerPrefs::GetInt("FirstGame"), 3);
    EXPECT_FALSE(again.Contains("left out")) << "a clean file: no new copy on every start";
    EXPECT_EQ(ReadAside(".1.bad"), "(none)");
}

TEST(PlayerPrefsTest, AStoreThatCannotBeUsedWholeIsKeptAsideWithItsCause) {
    struct Case {
        const char* name;
        std::string text;
        const char* cause;
    };
    // The offsets count from 0. The cut text is 22 bytes long, so the error lies at 22, just past
    // its end; in the other, 21 is the N of NaN. The last text is well-formed, so only its size
    // rules it out.
    const std::vector<Case> cases = {
        {"array", R"([{"int": {"FirstGame": 3}}])", "the top level is array"},
        {"null", "null", "the top level is null"},
        {"cut", R"({"int": {"FirstGame": )", "(byte offset 22)"},
        {"nan", R"({"float": {"Volume": NaN}})", "(byte offset 21)"},
        {"over the limit", R"({"string": {"big": ")" + std::string(PlayerPrefs::MAX_BYTES + 10, 'x') + R"("}})",
         "more than the store's 8 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteStore(c.text);
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::HasKey("FirstGame"));
        EXPECT_TRUE(log.Contains(PlayerPrefs::FilePath().string() + " is damaged")) << c.name;
        EXPECT_TRUE(log.Contains(c.cause)) << c.name;
        EXPECT_TRUE(log.Contains("kept aside as preferences.json.bad"));
        EXPECT_EQ(ReadAside(), c.text);
        // The damaged store is moved and not copied: its old name is free again afterwards.
        EXPECT_FALSE(std::filesystem::exists(PlayerPrefs::FilePath()));
        // Forgets the loaded state, so that the next case's file is read at all.
        Engine::Reset();
    }
    // The newest copy has the plain .bad name, as each turn checks. After five cases the four
    // earlier ones fill the numbers up to .4.bad.
    EXPECT_NE(ReadAside(".4.bad"), "(none)") << "each damaged store is kept, not only the last";
}

TEST(PlayerPrefsTest, AStoreThatCannotBeMovedAsideIsNeverWrittenOver) {
    WriteStore("[1, 2");
    // Refusing every rename blocks both ways of touching the file: moving it aside and replacing
    // it with a new store.
    FileFaults::Set([](FileOp op, const std::filesystem::path&) { return op == FileOp::Rename; });
    LogCapture log;
    PlayerPrefs::SetInt("FirstGame", 1);
    PlayerPrefs::Save();
    PlayerPrefs::Flush();
    FileFaults::Clear();
    EXPECT_TRUE(log.Contains("Cannot keep " + PlayerPrefs::FilePath().string() + " aside"));
    EXPECT_TRUE(log.Contains("left as it is"));
    EXPECT_FALSE(log.Contains("kept aside as"));
    // Renames work again by now, yet the file must stay unchanged: once the move aside has failed,
    // this run does not write the store any more.
    PlayerPrefs::Save();
    PlayerPrefs::Flush();
    EXPECT_EQ(AtomicFile::Read(PlayerPrefs::FilePath()).ValueOr(std::nullopt).value_or(""), "[1, 2");
    EXPECT_EQ(PlayerPrefs::GetInt("FirstGame"), 1) << "the run goes on with its changes in memory";
}

TEST(PlayerPrefsTest, AStoreThatIsNotAFileIsNamedAndNothingWaits) {
    auto path = PlayerPrefs::FilePath();
    std::filesystem::create_directories(path.parent_path());
    for (const auto& [kind, cause] : {std::pair{"pipe", "named pipe"}, {"folder", "folder"}}) {
        SCOPED_TRACE(kind);
        // Runs twice per kind, so it clears the path first. The capture turns kind into a
        // std::string, so that == compares text and not pointers. A failing ASSERT_EQ leaves only
        // this lambda, not the test.
        auto make = [&, kind = std::string(kind)] {
            std::filesystem::remove_all(path);
            if (kind == "pipe") {
                ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
            } else {
                std::filesystem::create_directories(path);
            }
        };
        make();
        // Opening a pipe without a writer can block for good, so a child asks first and a hang
        // shows as an end other than Finished.
        auto end = TestSupport::RunInChild([] { return !PlayerPrefs::HasKey("FirstGame"); });
        ASSERT_EQ(end, TestSupport::ChildEnd::Finished) << TestSupport::Describe(end);
        make(); // the child kept it aside
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::HasKey("FirstGame"));
        EXPECT_TRUE(log.Contains(path.string() + ": it is a " + cause));
        EXPECT_TRUE(log.Contains("kept aside as preferences.json.bad"));
        Engine::Reset();
    }
}

TEST(PlayerPrefsTest, AFailedWriteIsLoggedAndWrittenAgainLater) {
    // The new content is prepared, but the final rename fails, so no file appears under the
    // store's name.
    FileFaults::Set([](FileOp op, const std::filesystem::path&) { return op == FileOp::Rename; });
    LogCapture log;
    PlayerPrefs::SetInt("mailSendStatus", 1);
    PlayerPrefs::Save();
    PlayerPrefs::Flush();
    FileFaults::Clear();
    EXPECT_TRUE(log.Contains("Cannot replace"));
    EXPECT_FALSE(std::filesystem::exists(PlayerPrefs::FilePath()));
    // No value is set between the two saves. The file can only appear because the failed change
    // still counts as unwritten.
    PlayerPrefs::Save();
    PlayerPrefs::Flush();
    EXPECT_TRUE(std::filesystem::exists(PlayerPrefs::FilePath()));
}

} // namespace
} // namespace Platform
