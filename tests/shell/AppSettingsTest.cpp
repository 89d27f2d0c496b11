#include "shell/Settings/AppSettings.h"
#include "shell/Common/Constants.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <gtest/gtest.h>

#include <fstream>

using Coloring1::Common::AppSettings;
using Coloring1::Common::Constants;

namespace {

class AppSettingsTest : public testing::Test {
protected:
    void TearDown() override { AppSettings::Clear(); }

    std::filesystem::path Write(const std::string& name, const std::string& text) {
        auto path = Platform::Paths::PersistentDataPath() / name;
        std::ofstream(path) << text;
        return path;
    }
};

} // namespace

TEST_F(AppSettingsTest, ShippedFileKnowsEveryKeyAndLeavesThemEmpty) {
    Platform::LogCapture log;
    ASSERT_TRUE(AppSettings::LoadDefaults());
    EXPECT_TRUE(log.Entries().empty()) << "the shipped file names only known keys";
    for (const auto& key : AppSettings::Keys()) {
        EXPECT_FALSE(AppSettings::IsSet(key)) << key;
    }
}

TEST_F(AppSettingsTest, OverrideFileSetsConstantsAndWarnsOfUnknownKeys) {
    Platform::LogCapture log;
    auto file = Write("mine.json", R"({"FAQ": "https://example.org/faq", "contactUsMail": "help@example.org",
                                       "mystery": "x"})");
    ASSERT_TRUE(AppSettings::LoadDefaults(&file));
    EXPECT_EQ(Constants::FAQ, "https://example.org/faq");
    EXPECT_EQ(AppSettings::Get("contactUsMail"), "help@example.org");
    EXPECT_TRUE(log.Contains("Unknown setting 'mystery'"));
    EXPECT_FALSE(log.Contains("help@example.org")) << "values are never logged";
}

TEST_F(AppSettingsTest, MalformedFilesChangeNothing) {
    auto good = Write("good.json", R"({"FAQ": "https://example.org/faq"})");
    ASSERT_TRUE(AppSettings::Load(good));
    for (const std::string text : {"{not json", "[1, 2]", R"({"FAQ": 5, "youtubeLink": "https://x"})"}) {
        Platform::LogCapture log;
        EXPECT_FALSE(AppSettings::Load(Write("bad.json", text))) << text;
        EXPECT_EQ(log.Entries().size(), 1u) << text;
        EXPECT_EQ(Constants::FAQ, "https://example.org/faq") << text;
        EXPECT_EQ(Constants::youtubeLink, "") << text;
    }
    EXPECT_FALSE(AppSettings::Load("/nonexistent/settings.json"));
}
