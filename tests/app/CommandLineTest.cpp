#include "app/CommandLine.h"

#include <gtest/gtest.h>

using App::ParseCommandLine;

TEST(CommandLine, ReadsOptions) {
    auto result = ParseCommandLine({"--headless", "--size", "1280x720", "--data-dir", "/tmp/cg", "--seconds", "2.5"});
    ASSERT_EQ(result.error, "");
    EXPECT_TRUE(result.options.headless);
    EXPECT_EQ(result.options.width, 1280);
    EXPECT_EQ(result.options.height, 720);
    EXPECT_EQ(result.options.dataDir->string(), "/tmp/cg");
    EXPECT_DOUBLE_EQ(result.options.seconds, 2.5);
}

TEST(CommandLine, RejectsBadInputWithAReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "1280"},    {"--size", "12x12"}, {"--size", "1280x720junk"}, {"--seconds", "-1"},
        {"--seconds", "soon"}, {"--data-dir"},      {"--frobnicate"},
    };
    for (const auto& args : bad) {
        auto result = ParseCommandLine(args);
        EXPECT_FALSE(result.error.empty()) << args[0] << (args.size() > 1 ? " " + args[1] : "");
    }
}
