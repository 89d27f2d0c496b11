/*
 * Checks that reads accept a plain file and refuse other entries with a cause, and that no call
 * blocks or writes through a link. MakeKinds lays out one folder with an entry of each kind, and
 * both tests walk it by name. The calls in the loops go through a child process first, so a hang
 * becomes one failed case and the rest of the run goes on.
 */
#include "platform/core/RegularFile.h"
#include "platform/core/Paths.h"

#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

namespace fs = std::filesystem;

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A folder of every kind of entry a damaged or hostile data folder can hold where a file belongs.
fs::path MakeKinds() {
    auto dir = Paths::PersistentDataPath() / "kinds";
    fs::create_directories(dir / "folder");
    WriteText(dir / "file", "good");
    WriteText(dir / "empty", "");
    // One byte over the limit of 100 that the read test passes, so this is the smallest size that
    // must be refused.
    WriteText(dir / "big", std::string(101, 'x'));
    EXPECT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    // The link names itself, so resolving it can never reach a file.
    fs::create_symlink("loop", dir / "loop");
    // Placed one level above the folder because a relative link target is resolved from the folder
    // that holds the link.
    WriteText(dir.parent_path() / "outside", "outside");
    fs::create_symlink("../outside", dir / "link");
    return dir;
}

TEST(RegularFile, EveryKindIsReadOrRefusedWithItsCauseAndNothingWaits) {
    auto dir = MakeKinds();
    struct Case {
        const char* name;
        const char* content; // nullptr: refused
        const char* cause;
    };
    const Case cases[] = {
        {"file", "good", ""},
        {"empty", "", ""},
        {"link", "outside", ""}, // a link to a file is followed for reading: it changes nothing
        {"missing", nullptr, "not found"},
        {"folder", nullptr, "folder"},
        {"pipe", nullptr, "named pipe"},
        {"loop", nullptr, "loop of symbolic links"},
        {"big", nullptr, "larger than 100 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto path = dir / c.name;
        // In a child with a time-out: a read that waits on the pipe must fail this case, not hang the run.
        auto end = TestSupport::RunInChild([&] {
            auto read = RegularFile::Read(path, 100);
            // The child answers only yes or no, so text and message are checked by a second read
            // in this process, reached only once the child has finished.
            return read.IsError() == (c.content == nullptr);
        });
        ASSERT_EQ(end, TestSupport::ChildEnd::Finished) << TestSupport::Describe(end);
        auto read = RegularFile::Read(path, 100);
        if (c.content) {
            ASSERT_FALSE(read.IsError()) << read.GetError().Message();
            EXPECT_EQ(*read, c.content);
        } else {
            ASSERT_TRUE(read.IsError());
            const auto& message = read.GetError().Message();
            // The message must name the path as well as the cause, so a log line alone tells which
            // file was refused.
            EXPECT_NE(message.find(path.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.cause), std::string::npos) << message;
        }
    }
    auto absent = RegularFile::ReadIfPresent(dir / "missing", 100);
    ASSERT_FALSE(absent.IsError());
    EXPECT_FALSE(absent->has_value()) << "a missing file is nothing saved yet, not a fault";
    // The same 101-byte file that Read refuses gives its first 24 bytes here.
    auto start = RegularFile::ReadStart(dir / "big", 24);
    ASSERT_FALSE(start.IsError());
    EXPECT_EQ(start->size(), 24u) << "a header read ignores the file's length";
    EXPECT_TRUE(RegularFile::ReadStart(dir / "pipe", 24).IsError());
}

TEST(RegularFile, AppendNeverFollowsALinkNorWaitsOnAPipe) {
    auto dir = MakeKinds();
    for (const char* name : {"link", "loop", "folder", "pipe"}) {
        SCOPED_TRACE(name);
        auto end = TestSupport::RunInChild([&] { return RegularFile::OpenForAppend(dir / name, 0644).IsError(); });
        EXPECT_EQ(end, TestSupport::ChildEnd::Finished) << TestSupport::Describe(end);
    }
    std::ifstream in(dir.parent_path() / "outside");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "outside");
    // A name that does not exist yet is created. Success hands over an open descriptor, which the
    // caller must close.
    auto opened = RegularFile::OpenForAppend(dir / "new.txt", 0644);
    ASSERT_FALSE(opened.IsError()) << opened.GetError().Message();
    ::close(*opened);
}

} // namespace
} // namespace Platform
