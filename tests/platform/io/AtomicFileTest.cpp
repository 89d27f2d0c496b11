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

TEST(AtomicFileTest, EveryFailingStepLeavesTheOldOrTheNewContent) {
    std::string big(300 * 1024, 'n'); // several write calls
    for (FileOp failing : {FileOp::Open, FileOp::Write, FileOp::Sync, FileOp::Rename, FileOp::SyncFolder}) {
        for (int n = 1;; ++n) {
            ASSERT_TRUE(AtomicFile::Write(Target(), "old"));
            int seen = 0;
            FileFaults::Set([&](FileOp op, const std::filesystem::path&) { return op == failing && ++seen == n; });
            std::string error;
            bool ok = AtomicFile::Write(Target(), big, &error);
            FileFaults::Clear();
            if (seen < n) {
                EXPECT_TRUE(ok);
                EXPECT_GT(n, 1);
                break;
            }
            EXPECT_FALSE(ok) << "a failure is never reported as success";
            EXPECT_FALSE(error.empty());
            auto content = AtomicFile::Read(Target()).bytes;
            EXPECT_TRUE(content == "old" || (content == big && failing == FileOp::SyncFolder));
            EXPECT_EQ(FolderNames(), std::vector<std::string>{"file.bin"}) << "no temporary file left";
        }
    }
}

TEST(AtomicFileTest, ReadTellsMissingFromFailed) {
    EXPECT_EQ(AtomicFile::Read(Target()).status, ReadStatus::Missing);
    EXPECT_EQ(AtomicFile::Read(Paths::PersistentDataPath()).status, ReadStatus::Failed) << "a folder";
    ASSERT_TRUE(AtomicFile::Write(Target(), std::string("a\0b", 3)));
    EXPECT_EQ(AtomicFile::Read(Target()).bytes, std::string("a\0b", 3));
    ASSERT_TRUE(AtomicFile::KeepAside(Target()));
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
    EXPECT_EQ(AtomicFile::Read(Target()).bytes, "499");
    EXPECT_EQ(done.load(), 500) << "a superseded write reports the outcome of the one that replaced it";
}

TEST(FileWriterTest, ALateWriteTakesItsSnapshotWhenItRunsAndFlushCutsTheDelay) {
    FileWriter writer("test");
    std::atomic<int> value{1};
    writer.WriteLater(
        Target(), [&] { return std::optional<std::string>(std::to_string(value.load())); }, std::chrono::hours(1));
    value = 2;
    writer.Flush();
    EXPECT_EQ(AtomicFile::Read(Target()).bytes, "2");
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
