/*
 * Exercises file writing on the real disk while a fault hook makes chosen steps fail. The first
 * tests check single writes: the target must hold the whole old or the whole new content, and
 * damaged files are moved aside under numbered names. One test forks a child to get a process id
 * that has ended, which decides which temporary files may go. The last ones use the queued writer,
 * where Flush has to come before results are read. Most share one target path, and the hook stays
 * in force until it is cleared.
 */
#include "platform/io/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/io/FileFaults.h"
#include "platform/io/FileWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sys/wait.h>
#include <unistd.h>

namespace Platform {
namespace {

// No test creates the "nested" folder by hand, so the write itself has to.
std::filesystem::path Target() {
    return Paths::PersistentDataPath() / "nested" / "file.bin";
}

// The order of directory entries is unspecified, so whole lists are compared only where a single
// name is expected.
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
        // Fails the first call of the operation, then the second, and so on, until a write
        // finishes without reaching call n. That way each call is hit once without knowing how
        // many there are.
        for (int n = 1;; ++n) {
            ASSERT_FALSE(AtomicFile::Write(Target(), "old").IsError());
            int seen = 0;
            // The counter rises only for the operation under test, because && stops at the first
            // false operand.
            FileFaults::Set([&](FileOp op, const std::filesystem::path&) { return op == failing && ++seen == n; });
            auto written = AtomicFile::Write(Target(), big);
            FileFaults::Clear();
            // Call n never came, so nothing was made to fail. The check that n is above 1 proves
            // the operation was used at least once.
            if (seen < n) {
                EXPECT_FALSE(written.IsError());
                EXPECT_GT(n, 1);
                break;
            }
            ASSERT_TRUE(written.IsError()) << "a failure is never reported as success";
            EXPECT_FALSE(written.GetError().Message().empty());
            auto content = Content();
            // Syncing the folder is the one step whose failure may leave the new content, since
            // the rename can already have happened by then.
            EXPECT_TRUE(content == "old" || (content == big && failing == FileOp::SyncFolder));
            EXPECT_EQ(FolderNames(), std::vector<std::string>{"file.bin"}) << "no temporary file left";
        }
    }
}

// A missing file is a success without a value, while a path that cannot be read as a file is an
// error. Callers can then start fresh in the first case without hiding the second.
TEST(AtomicFileTest, ReadTellsMissingFromFailed) {
    auto missing = AtomicFile::Read(Target());
    ASSERT_FALSE(missing.IsError());
    EXPECT_FALSE(missing.Value().has_value());
    EXPECT_TRUE(AtomicFile::Read(Paths::PersistentDataPath()).IsError()) << "a folder";
    // The explicit length keeps the null byte and the "b" after it; a plain literal would stop at
    // "a".
    ASSERT_FALSE(AtomicFile::Write(Target(), std::string("a\0b", 3)).IsError());
    EXPECT_EQ(Content(), std::string("a\0b", 3));
    ASSERT_FALSE(AtomicFile::KeepAside(Target()).IsError());
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"file.bin.bad"});
}

TEST(AtomicFileTest, DamagedCopiesAreNumberedAndOnlyTheOldestGo) {
    // Seven damaged files in a row, as seven bad starts would leave them; the last one as a copy.
    for (int i = 1; i <= 7; ++i) {
        ASSERT_FALSE(AtomicFile::Write(Target(), "damage " + std::to_string(i)).IsError());
        // The seventh goes through the copying call, so the target is still there for the checks
        // below.
        auto aside = i < 7 ? AtomicFile::KeepAside(Target()) : AtomicFile::KeepCopyAside(Target(), "damage 7");
        ASSERT_FALSE(aside.IsError()) << aside.GetError().Message();
        EXPECT_EQ(aside.Value().filename(), "file.bin.bad");
    }
    auto read = [](const char* name) {
        return AtomicFile::Read(Target().parent_path() / name).ValueOr(std::nullopt).value_or("(none)");
    };
    EXPECT_EQ(read("file.bin.bad"), "damage 7");
    // The newest has no number and older ones count upward, so "damage 7" to "damage 3" sit at no
    // number and 1 to 4, and the first two are gone.
    EXPECT_EQ(read("file.bin.1.bad"), "damage 6");
    EXPECT_EQ(read("file.bin.4.bad"), "damage 3");
    EXPECT_EQ(read("file.bin.5.bad"), "(none)");
    EXPECT_EQ(Content(), "damage 7") << "a copy leaves the file in place";
    // The extra one is file.bin itself, left by the copy.
    EXPECT_EQ(FolderNames().size(), static_cast<std::size_t>(AtomicFile::KEPT_ASIDE) + 1);

    // A folder where nothing may be renamed: the error says so, and nothing moved.
    FileFaults::Set([](FileOp op, const std::filesystem::path&) { return op == FileOp::Rename; });
    auto refused = AtomicFile::KeepAside(Target());
    FileFaults::Clear();
    ASSERT_TRUE(refused.IsError());
    EXPECT_NE(refused.GetError().Message().find("Cannot keep " + Target().string() + " aside"), std::string::npos);
    EXPECT_EQ(Content(), "damage 7");
}

TEST(AtomicFileTest, OnlyTemporaryFilesOfWritersThatAreGoneAreRemoved) {
    // Gives a process id that has surely ended. The child leaves through _exit so that it runs
    // none of the test program's exit handlers, and it must be waited for, as an unreaped child
    // still holds its id.
    pid_t gone = ::fork();
    if (gone == 0) {
        ::_exit(0);
    }
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    auto folder = Paths::PersistentDataPath() / "stale";
    // Lies beside the data folder, not in it, so that it can be reached from there only through
    // the link made below. The process id keeps runs at the same time apart.
    auto outside = Paths::PersistentDataPath().parent_path() / ("outside-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Saves");
    std::filesystem::create_directories(outside);
    // The assertion inside returns from the lambda alone, so a failed write is recorded but the
    // test goes on.
    auto touch = [](const std::filesystem::path& path) { ASSERT_FALSE(AtomicFile::Write(path, "x").IsError()); };
    const std::string dead = std::to_string(gone);
    const std::string self = std::to_string(::getpid());
    struct Case {
        std::filesystem::path path;
        bool removed;
    };
    const std::vector<Case> cases = {
        {folder / (".preferences.json.tmp" + dead + "-3"), true},
        {folder / "Saves" / (".page.jpg.tmp" + dead + "-12"), true},
        {folder / (".preferences.json.tmp" + self + "-4"), false}, // a write of this run
        {folder / ".log.txt.tmp1-0", false},                       // a process that still runs
        {folder / ("notes.tmp" + dead + "-1"), false},             // not a name the writer makes
        {folder / (".page.jpg.tmp" + dead + "-"), false},
        {folder / "page.jpg", false},
        {outside / (".page.jpg.tmp" + dead + "-1"), false}, // reached only through a link
    };
    for (const auto& c : cases) {
        touch(c.path);
    }
    std::filesystem::create_directory_symlink(outside, folder / "link");
    // Two is the number of cases marked as removed, one of them in a subfolder; the count and the
    // files on disk must agree.
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(folder), 2);
    for (const auto& c : cases) {
        EXPECT_EQ(std::filesystem::exists(c.path), !c.removed) << c.path;
    }
    // Removed by hand because it is not under the data folder.
    std::filesystem::remove_all(outside);
}

TEST(FileWriterTest, WritesOfAFileKeepTheirOrderAndTheLastWins) {
    FileWriter writer("test");
    std::atomic<int> done{0};
    for (int i = 0; i < 500; ++i) {
        // A successful result adds 1. The counter is atomic so that the callback may run on
        // another thread than the loop.
        writer.Write(Target(), std::to_string(i), [&](bool ok) { done += ok; });
        writer.Write(Paths::PersistentDataPath() / "other.txt", "x");
    }
    // Waits for the queue, so both the content and the callback count are final afterwards.
    writer.Flush();
    EXPECT_EQ(Content(), "499");
    EXPECT_EQ(done.load(), 500) << "a superseded write reports the outcome of the one that replaced it";
}

TEST(FileWriterTest, ALateWriteTakesItsSnapshotWhenItRunsAndFlushCutsTheDelay) {
    FileWriter writer("test");
    std::atomic<int> value{1};
    // The function is called when the write is carried out, not when it is queued, so it must see
    // the 2 stored below. The hour's delay would stall the test if Flush waited for it.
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
    // Starts as true so that false can only have come from the callback.
    bool result = true;
    writer.Write(Target(), "content", [&](bool ok) { result = ok; });
    // Must come before the hook is cleared, otherwise a write still queued could succeed.
    writer.Flush();
    FileFaults::Clear();
    EXPECT_FALSE(result);
    EXPECT_TRUE(log.Contains("Test writer: Cannot write"));
}

} // namespace
} // namespace Platform
