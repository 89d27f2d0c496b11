/*
 * Checks how notification text is cleaned and what is reported when no notification service can be
 * reached. The first test calls the cleaner directly. The second registers a channel, shows an
 * oversized notification and reads the outcome from the log, which is complete only after
 * WaitForPending.
 */
#include "platform/device/LocalNotifications.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Platform;

TEST(LocalNotifications, TextFromOutsideLosesControlCharactersAndIsCutByCharacters) {
    struct Case {
        std::string text;
        std::size_t max;
        bool lineBreaks;
        std::string shown;
    };
    const std::string snowman = "\xE2\x98\x83"; // three bytes, one character
    // The limit counts characters, not bytes: three snowmen are nine bytes, and a limit of 2 keeps
    // the first six. 0xFF can't occur in UTF-8, so it turns into U+FFFD (EF BF BD).
    const Case cases[] = {
        {"Hi\x07 there\x1B[31m", 256, false, "Hi there[31m"},
        {"two\nlines\r\n", 1024, true, "two\nlines\n"},
        {"two\nlines", 256, false, "twolines"},
        {"\xC2\x85next\xC2\x9F", 256, false, "next"}, // C1 controls
        {std::string(300, 'a'), 256, false, std::string(256, 'a')},
        {snowman + snowman + snowman, 2, false, snowman + snowman},
        {"bad \xFF byte", 256, false, "bad \xEF\xBF\xBD byte"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalNotifications::CleanText(c.text, c.max, c.lineBreaks), c.shown) << c.text;
    }
}

TEST(LocalNotifications, WithoutAServiceTheCleanNotificationIsLoggedAndTheQuestionAnswersFalse) {
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    LocalNotifications::ResetForTest();
    LocalNotifications::RegisterChannel({"c", "Channel", "", 4});
    LogCapture log;
    ASSERT_TRUE(LocalNotifications::Show({"Ti\x01tle", std::string(2000, 'b'), {}}, "c"));
    LocalNotifications::WaitForPending();
    EXPECT_TRUE(log.Contains("Notification (no notification service): Title - " + std::string(1024, 'b')));
    EXPECT_FALSE(log.Contains(std::string(1025, 'b')));
    EXPECT_FALSE(LocalNotifications::Show({"t", "b", {}}, "unknown"));

    auto answer = LocalNotifications::IsServiceAvailableAsync();
    // Each turn lets pending work finish and then runs a frame. The bound makes a task that never
    // completes fail the assertion below instead of hanging the run.
    for (int i = 0; i < 1000 && !answer.IsDone(); ++i) {
        LocalNotifications::WaitForPending();
        Engine::StepFrames(1);
    }
    ASSERT_TRUE(answer.IsDone());
    EXPECT_FALSE(answer.Result());
    LocalNotifications::ResetForTest();
}
