/*
 * Checks ParseCommandLine from both sides: good arguments must leave `error` empty and fill the
 * options, bad ones must give a reason. The arguments are passed without a program name.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using App::ParseCommandLine;

TEST(CommandLine, ReadsOptions) {
    auto result = ParseCommandLine({"--headless", "--size", "1280x720", "--data-dir", "/tmp/cg", "--seconds", "2.5"});
    // Stops the test on a failed parse, before dataDir is dereferenced below.
    ASSERT_EQ(result.error, "");
    EXPECT_TRUE(result.options.headless);
    EXPECT_EQ(result.options.width, 1280);
    EXPECT_EQ(result.options.height, 720);
    EXPECT_EQ(result.options.dataDir->string(), "/tmp/cg");
    EXPECT_DOUBLE_EQ(result.options.seconds, 2.5);
}

TEST(CommandLine, RejectsBadInputWithAReason) {
    // "12x12" has the right form and is still refused, so size has a lower bound; "1280x720junk"
    // shows that a good start is not enough.
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "1280"},
        {"--size", "12x12"},
        {"--size", "1280x720junk"},
        {"--seconds", "-1"},
        {"--seconds", "soon"},
        {"--data-dir"},
        {"--frobnicate"},
        // A read-only data folder belongs to the scripted session only.
        {"--read-only-after", "free-done"},
        {"--session", "--read-only-after", ""},
    };
    for (const auto& args : bad) {
        auto result = ParseCommandLine(args);
        // Some rows hold a single argument, so args[1] is added to the message only when it
        // exists.
        EXPECT_FALSE(result.error.empty()) << args[0] << (args.size() > 1 ? " " + args[1] : "");
    }
}

TEST(CommandLine, ASessionCanTurnItsDataFolderReadOnlyAfterAStep) {
    // --session is needed here: the list above has the same option refused without it.
    auto result = ParseCommandLine({"--session", "--read-only-after", "free-done"});
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.options.readOnlyAfter, "free-done");
}

TEST(CommandLine, ReadsFramesAndScreenshot) {
    auto result = ParseCommandLine({"--frames", "120", "--screenshot", "/tmp/cg.png", "--fullscreen"});
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.options.frames, 120);
    EXPECT_EQ(result.options.screenshot->string(), "/tmp/cg.png");
    EXPECT_TRUE(result.options.fullscreen);
}

TEST(CommandLine, BadSizesAndFrameCountsGiveOneLineErrors) {
    // A frame count has to be a whole number of at least 1, which "0" and "5.5" probe.
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "0x0"},   {"--size", "abc"},   {"--size", "x720"}, {"--frames", "0"},
        {"--frames", "ten"}, {"--frames", "5.5"}, {"--screenshot"},
    };
    for (const auto& args : bad) {
        auto result = ParseCommandLine(args);
        EXPECT_FALSE(result.error.empty()) << args[0] << (args.size() > 1 ? " " + args[1] : "");
        // The reason has to fit on one line, so a line break inside it fails the test.
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
    }
}
