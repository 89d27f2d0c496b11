#include "platform/io/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/io/FileFaults.h"
#include "platform/io/FileWriter.h"

#include <gtest/gtest.h>

#include <atomic>

namespace Platform {
namespace {

std::filesystem::path Target() {
    return Paths::PersistentDataPath() / "nested" / "file.bin";
}

std::vector<std::string> FolderNames() {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(Target().parent_path())) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// The target's bytes; empty when it is missing or cannot be read.
std::string Content() {
    return AtomicFile::Read(Target()).ValueOr(std::nullopt).value_or("");
}

TEST(AtomicFileTest, EveryFailingStepLeavesTheOldOrTheNewContent) {
    std::string big(300 * 1024, 'n'); // several write calls
    for (FileOp failing : {FileOp::Open, FileOp::Write, FileOp::Sync, FileOp::Rename, FileOp::SyncFolder}) {
        for (int n = 1;; ++n) {
            ASSERT_FALSE(AtomicFile::Write(Target(), "old").IsError());
            int seen = 0;
            FileFaults::Set([&](FileOp op, const std::filesystem::path&) { return op == failing && ++seen == n; });
            auto written = AtomicFile::Write(Target(), big);
            FileFaults::Clear();
            if (seen < n) {
                EXPECT_FALSE(written.IsError());
                EXPECT_GT(n, 1);
                break;
            }
            ASSERT_TRUE(written.IsError()) << "a failure is never reported as success";
            EXPECT_FALSE(written.GetError().Message().empty());
            auto content = Content();
            EXPECT_TRUE(content == "old" || (content == big && failing == FileOp::SyncFolder));
            EXPECT_EQ(FolderNames(), std::vector<std::string>{"file.bin"}) << "no temporary file left";
        }
    }
}

TEST(AtomicFileTest, ReadTellsMissingFromFailed) {
    auto missing = AtomicFile::Read(Target());
    ASSERT_FALSE(missing.IsError());
    EXPECT_FALSE(missing.Value().has_value());
    EXPECT_TRUE(AtomicFile::Read(Paths::PersistentDataPath()).IsError()) << "a folder";
    ASSERT_FALSE(AtomicFile::Write(Target(), std::string("a\0b", 3)).IsError());
    EXPECT_EQ(Content(), std::string("a\0b", 3));
    ASSERT_FALSE(AtomicFile::KeepAside(Target()).IsError());
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"file.bin.bad"});
}

TEST(FileWriterTest, WritesOfAFileKeepTheirOrderAndTheLastWins) {
    FileWriter writer("test");
    std::atomic<int> done{0};
    for (int i = 0; i < 500; ++i) {
        writer.Write(Target(), std::to_string(i), [&](bool ok) { done += ok; });
        writer.Write(Paths::PersistentDataPath() / "other.txt", "x");
    }
    writer.Flush();
    EXPECT_EQ(Content(), "499");
    EXPECT_EQ(done.load(), 500) << "a superseded write reports the outcome of the one that replaced it";
}

TEST(FileWriterTest, ALateWriteTakesItsSnapshotWhenItRunsAndFlushCutsTheDelay) {
    FileWriter writer("test");
    std::atomic<int> value{1};
    writer.WriteLater(
        Target(), [&] { return std::optional<std::string>(std::to_string(value.load())); }, std::chrono::hours(1));
    value = 2;
    writer.Flush();
    EXPECT_EQ(Content(), "2");
    EXPECT_TRUE(writer.Idle());
}

TEST(FileWriterTest, AFailedWriteIsLoggedAndReported) {
    FileWriter writer("Test writer");
    FileFaults::Set([](FileOp op, const std::filesystem::path&) { return op == FileOp::Write; });
    LogCapture log;
    bool result = true;
    writer.Write(Target(), "content", [&](bool ok) { result = ok; });
    writer.Flush();
    FileFaults::Clear();
    EXPECT_FALSE(result);
    EXPECT_TRUE(log.Contains("Test writer: Cannot write"));
}

} // namespace
} // namespace Platform
