/*
 * Checks how ErrorOr carries either a value or an error through nested calls, and what happens
 * when a failed result is unpacked. Parse is the source of errors, while Sum and Check call it
 * through CG_TRY, which returns early on failure and otherwise yields the value. The tests then
 * look at the message that arrives at the outermost caller.
 */
#include "platform/core/ErrorOr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Platform {
namespace {

ErrorOr<int> Parse(const std::string& text) {
    // Empty text needs its own test because the search finds no bad character in it. A sign counts
    // as a bad character, so "-5" is an error.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return Error("not a number: \"" + text + "\"");
    }
    return std::stoi(text);
}

// Each step passes the first error up unchanged; the steps after it never run.
ErrorOr<int> Sum(const std::vector<std::string>& parts, int* steps) {
    int total = 0;
    for (const auto& part : parts) {
        // Counting comes before parsing, so the failing part is included: "1", "x2", "300" stops
        // at 2.
        ++*steps;
        total += CG_TRY(Parse(part));
    }
    return total;
}

ErrorOr<void> Check(const std::string& text) {
    CG_TRY(Parse(text));
    return {};
}

TEST(ErrorOr, TryPassesTheFirstErrorUpAndStops) {
    int steps = 0;
    auto ok = Sum({"1", "20", "300"}, &steps);
    ASSERT_FALSE(ok.IsError());
    EXPECT_EQ(ok.Value(), 321);
    EXPECT_EQ(steps, 3);

    steps = 0;
    auto failed = Sum({"1", "x2", "300"}, &steps);
    ASSERT_TRUE(failed.IsError());
    EXPECT_EQ(failed.GetError().Message(), "not a number: \"x2\"");
    EXPECT_EQ(steps, 2);

    EXPECT_FALSE(Check("42").IsError());
    EXPECT_EQ(Check("").GetError().Message(), "not a number: \"\"");
}

TEST(ErrorOr, HoldsMoveOnlyValuesAndGivesThemUp) {
    ErrorOr<std::unique_ptr<int>> made = std::make_unique<int>(7);
    ASSERT_TRUE(made);
    EXPECT_EQ(**made, 7);
    std::unique_ptr<int> taken = std::move(made).ReleaseValue();
    EXPECT_EQ(*taken, 7);

    EXPECT_EQ(Parse("x").ValueOr(-1), -1);
    EXPECT_EQ(Parse("5").ValueOr(-1), 5);
}

TEST(ErrorOr, InsideTheFrameAFailureIsOneLogLine) {
    LogCapture log;
    EXPECT_FALSE(LogIfError(Parse("12"), "reading the count"));
    EXPECT_TRUE(LogIfError(Parse("twelve"), "reading the count"));
    auto lines = log.Entries();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_EQ(lines[0].message, "reading the count: not a number: \"twelve\"");
}

TEST(ErrorOrDeathTest, AskingAFailedResultForItsValueIsAFault) {
    // The statement runs in a child process, so its abort leaves this test running, and the text
    // is matched against the child's error output.
    EXPECT_DEATH(
        {
            auto failed = Parse("x");
            (void)failed.Value();
        },
        "asked for the value of a failed result");
}

} // namespace
} // namespace Platform
