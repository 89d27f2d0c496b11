/*
 * Tests the log both as lines captured in memory and as a file on disk. The file tests open a log
 * in the persistent data folder, write through the level functions, close it and read the text
 * back. They cover rotation at a size limit, control characters in messages, and paths where a log
 * must not be opened or an old one cannot be moved aside.
 */
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace Platform;

TEST(Log, CaptureSeesLinesWithLevel) {
    LogCapture capture;
    Log::Warning("lastSceneUnloadOperation is Null");
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(capture.Entries()[0].message, "lastSceneUnloadOperation is Null");
}

TEST(Log, FileRotatesKeepingOneOldFile) {
    auto dir = Paths::PersistentDataPath();
    auto path = dir / "log.txt";
    ASSERT_TRUE(Log::OpenFile(path, 200));
    // The messages alone come to 270 characters, ten of 13 and ten of 14, so the 200-byte limit is
    // passed whatever else each line holds.
    for (int i = 0; i < 20; ++i) {
        Log::Info("line number " + std::to_string(i));
    }
    Log::CloseFile();
    EXPECT_TRUE(std::filesystem::exists(dir / "log.1.txt"));
    // The bound is twice the limit, which leaves room for a file that goes somewhat over it before
    // rotating.
    EXPECT_LT(std::filesystem::file_size(path), 400u);
    std::ifstream in(path);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(all.find("line number 19"), std::string::npos);
}

namespace {

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

} // namespace

TEST(Log, OutsideTextCannotForgeALine) {
    auto path = Paths::PersistentDataPath() / "log.txt";
    ASSERT_TRUE(Log::OpenFile(path));
    Log::Warning("Unknown setting 'x\n2026-12-25 10:00:00.000 [ERROR] forged\r\x1b[2J'");
    Log::CloseFile();
    auto text = FileText(path);
    // The one line break allowed is the entry's own; the one inside the message must come out as
    // the visible text \x0A.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find("x\\x0A2026"), std::string::npos) << text;
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
}

TEST(Log, ALinkOrPipeAsTheLogIsRefusedAndWhatItPointsAtIsKept) {
    auto dir = Paths::PersistentDataPath();
    std::filesystem::create_directories(dir);
    auto preferences = dir / "preferences.json";
    std::ofstream(preferences) << "{\"kept\":1}";
    auto path = dir / "log.txt";
    std::filesystem::create_symlink(preferences, path);
    EXPECT_FALSE(Log::OpenFile(path));
    Log::Error("must not reach the preferences");
    Log::CloseFile();
    EXPECT_EQ(FileText(preferences), "{\"kept\":1}");

    // The link has to go first, since mkfifo fails on a path that already exists.
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    // Opening a pipe for writing can block until a reader appears, so the attempt runs in a child
    // process where a hang does not stall the whole test run.
    auto end = TestSupport::RunInChild([&] {
        bool opened = Log::OpenFile(path);
        Log::Info("a line");
        return !opened;
    });
    EXPECT_EQ(end, TestSupport::ChildEnd::Finished) << TestSupport::Describe(end);
}

TEST(Log, ARotationThatFailsKeepsTheLog) {
    auto dir = Paths::PersistentDataPath();
    std::filesystem::create_directories(dir / "log.1.txt"); // a folder where the old log goes
    auto path = dir / "log.txt";
    ASSERT_TRUE(Log::OpenFile(path, 200));
    for (int i = 0; i < 20; ++i) {
        Log::Info("line number " + std::to_string(i));
    }
    Log::CloseFile();
    auto text = FileText(path);
    // The first and last lines sit in the same file, although the limit was passed: with no place
    // to move the old log, writing simply goes on.
    EXPECT_NE(text.find("line number 0"), std::string::npos) << "nothing truncated";
    EXPECT_NE(text.find("line number 19"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "log.1.txt"));
}
