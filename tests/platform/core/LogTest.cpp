#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
    for (int i = 0; i < 20; ++i) {
        Log::Info("line number " + std::to_string(i));
    }
    Log::CloseFile();
    EXPECT_TRUE(std::filesystem::exists(dir / "log.1.txt"));
    EXPECT_LT(std::filesystem::file_size(path), 400u);
    std::ifstream in(path);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(all.find("line number 19"), std::string::npos);
}
