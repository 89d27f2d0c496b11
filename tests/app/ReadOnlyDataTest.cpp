// The data folder turns read-only between two visits to a page: every save after it fails with an error line
// that names its file, the session goes on to its end, and what was saved before stays whole and unchanged.

#include "app/ReadOnlyData.h"
#include "QuietSession.h"
#include "app/HeadlessSession.h"
#include "app/RunSandbox.h"
#include "app/ScriptedSession.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/io/FileFaults.h"
#include "platform/render/ImageCodec.h"
#include "platform/testing/Robot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace Platform;

namespace {

bool IsTemporary(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    return name.starts_with('.') && name.find(".tmp") != std::string::npos;
}

std::map<std::string, std::string> FilesUnder(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        // The log goes on: it was open before the folder turned read-only.
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with("log")) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            files[entry.path().lexically_relative(folder).string()] = bytes.str();
        }
    }
    return files;
}

class ReadOnlyDataSession : public testing::Test {
protected:
    void SetUp() override {
        QuietSession::Start();
        ASSERT_TRUE(App::UseFreshFolders(out));
    }
    void TearDown() override {
        App::ReadOnlyData::End();
        QuietSession::End();
        Paths::ClearOverrides();
        std::filesystem::remove_all(out);
    }

    std::filesystem::path out = std::filesystem::temp_directory_path() / ("cg-read-only-" + std::to_string(::getpid()));
    Testing::Robot screen{960, 540};
};

} // namespace

TEST_F(ReadOnlyDataSession, FailedSavesAreErrorsAndWhatWasSavedBeforeStaysWhole) {
    const std::filesystem::path data = out / "data";
    // What the data folder holds at the moment it turns read-only.
    std::map<std::string, std::string> before;
    int sink = Log::AddSink([&](const LogEntry& entry) {
        if (entry.message.find("is read-only from now on") != std::string::npos) {
            before = FilesUnder(data);
            // A write in flight at this moment has its temporary file here; it is refused and removed.
            std::erase_if(before, [](const auto& file) { return IsTemporary(file.first); });
        }
    });
    LogCapture log;
    App::StartFirstScene();
    auto result = App::PlaySessionHeadless(out, 120, App::ColorAgainRoadSteps(), "free-back-with-icon");
    Log::RemoveSink(sink);

    // The session went on to its end.
    EXPECT_TRUE(result.finished);
    ASSERT_EQ(result.steps.size(), App::ColorAgainRoadSteps().size());
    for (const auto& step : result.steps) {
        EXPECT_EQ(step.outcome, App::StepOutcome::Reached) << step.name << ": " << step.detail;
    }
    EXPECT_EQ(result.errorsBeforeReadOnly, 0);
    ASSERT_FALSE(before.empty()) << "the data folder turned read-only";
    ASSERT_TRUE(before.contains("Saves/animals-bunny.jpg")) << "the first visit saved its picture";

    // The second visit's picture was refused, and every refused file has an error line naming it.
    EXPECT_TRUE(result.refused.contains("Saves/animals-bunny.jpg"));
    std::vector<std::string> errors;
    for (const auto& entry : log.Entries()) {
        if (entry.level == LogLevel::Error) {
            errors.push_back(entry.message);
            EXPECT_NE(entry.message.find("Read-only file system"), std::string::npos)
                << "an error that is no refused write: " << entry.message;
        }
    }
    for (const auto& [file, times] : result.refused) {
        std::string name = std::filesystem::path(file).filename().string();
        bool named = std::any_of(errors.begin(), errors.end(),
                                 [&](const std::string& line) { return line.find(name) != std::string::npos; });
        EXPECT_TRUE(named) << "no error line names the refused " << file;
    }

    // What was saved before is there, unchanged, and nothing half-written or set aside came after it.
    auto after = FilesUnder(data);
    for (const auto& [file, bytes] : before) {
        ASSERT_TRUE(after.contains(file)) << file << " was lost";
        EXPECT_EQ(after[file], bytes) << file << " changed while the folder was read-only";
    }
    for (const auto& [file, bytes] : after) {
        EXPECT_TRUE(before.contains(file)) << file << " appeared in a read-only folder";
        EXPECT_FALSE(IsTemporary(file)) << file << " is half-written";
    }
    auto picture = ImageCodec::DecodeFile(data / "Saves" / "animals-bunny.jpg");
    EXPECT_FALSE(picture.IsError()) << "the first visit's picture is whole";
}
