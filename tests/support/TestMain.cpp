// Test entry: every test starts with a fresh engine, a private data folder and the real clock.

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

class EngineReset : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override { Prepare(); }
    void OnTestEnd(const testing::TestInfo&) override {
        Platform::Engine::Reset();
        Platform::Clock::ClearForTest();
    }

private:
    static void Prepare() {
        auto dir = std::filesystem::temp_directory_path() / ("cg-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        Platform::Paths::ClearOverrides();
        Platform::Paths::SetPersistentDataOverride(dir / "data");
        Platform::Paths::SetPicturesOverride(dir / "pictures");
    }
};

} // namespace

// The system's D-Bus client library keeps a buffer for the life of the process once a window has been
// opened; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    Platform::Log::SetStderrEnabled(std::getenv("CG_TEST_LOG") != nullptr);
    testing::UnitTest::GetInstance()->listeners().Append(new EngineReset);
    int result = RUN_ALL_TESTS();
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("cg-test-" + std::to_string(::getpid())));
    return result;
}
