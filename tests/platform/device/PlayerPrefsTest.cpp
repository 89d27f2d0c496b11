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
    PlayerPrefs::SetString("FirstGame", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("FirstGame", -1), -1);
}

TEST(PlayerPrefsTest, ABurstOfChangesIsOneWrite) {
    int writes = 0;
    FileFaults::Set([&](FileOp op, const std::filesystem::path& path) {
        writes += op == FileOp::Rename && path.filename() == PlayerPrefs::FILE_NAME;
        return false;
    });
    for (int i = 0; i < 1000; ++i) {
        PlayerPrefs::SetInt("cell" + std::to_string(i), 1);
    }
    PlayerPrefs::Save();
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
    EXPECT_FALSE(PlayerPrefs::HasKey("FirstGame"));
    EXPECT_TRUE(log.Contains("is damaged"));
    auto aside = PlayerPrefs::FilePath();
    aside += ".bad";
    EXPECT_TRUE(std::filesystem::exists(aside));
}

TEST(PlayerPrefsTest, AStoreThatIsNotAFileIsNamedAndNothingWaits) {
    auto path = PlayerPrefs::FilePath();
    std::filesystem::create_directories(path.parent_path());
    for (const auto& [kind, cause] : {std::pair{"pipe", "named pipe"}, {"folder", "folder"}}) {
        SCOPED_TRACE(kind);
        std::filesystem::remove_all(path);
        if (std::string(kind) == "pipe") {
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        } else {
            std::filesystem::create_directories(path);
        }
        auto end = TestSupport::RunInChild([] { return !PlayerPrefs::HasKey("FirstGame"); });
        ASSERT_EQ(end, TestSupport::ChildEnd::Finished) << TestSupport::Describe(end);
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::HasKey("FirstGame"));
        EXPECT_TRUE(log.Contains(path.string() + ": it is a " + cause));
        Engine::Reset();
    }
}

TEST(PlayerPrefsTest, AFailedWriteIsLoggedAndWrittenAgainLater) {
    FileFaults::Set([](FileOp op, const std::filesystem::path&) { return op == FileOp::Rename; });
    LogCapture log;
    PlayerPrefs::SetInt("mailSendStatus", 1);
    PlayerPrefs::Save();
    PlayerPrefs::Flush();
    FileFaults::Clear();
    EXPECT_TRUE(log.Contains("Cannot replace"));
    EXPECT_FALSE(std::filesystem::exists(PlayerPrefs::FilePath()));
    PlayerPrefs::Save();
    PlayerPrefs::Flush();
    EXPECT_TRUE(std::filesystem::exists(PlayerPrefs::FilePath()));
}

} // namespace
} // namespace Platform
