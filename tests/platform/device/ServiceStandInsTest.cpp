/*
 * Checks the desktop versions and the test doubles of push messaging and store review, and how
 * local notifications are escaped and shown. The asynchronous calls return tasks that complete
 * while frames are stepped, which RunToEnd does. Events raised on another thread are held until
 * the main thread runs a frame. Where a desktop has no such service, the log is where the tests
 * see what happened.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/PushMessaging.h"
#include "platform/device/ReviewService.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

using namespace Platform;

namespace {

// Steps at most 10 frames, so a task that never ends fails instead of looping for good. It uses
// EXPECT_TRUE because gtest's ASSERT macros can't be used in a function that returns a value.
template <typename T> T RunToEnd(Task<T> task) {
    for (int i = 0; i < 10 && !task.IsDone(); ++i) {
        Engine::StepFrames(1);
    }
    EXPECT_TRUE(task.IsDone());
    return task.Result();
}

} // namespace

TEST(PushMessaging, DesktopSaysUnavailableOnceAndTheDoubleDeliversOnTheMainThread) {
    LogCapture log;
    DesktopPushMessaging desktop;
    EXPECT_EQ(RunToEnd(desktop.CheckAndFixDependenciesAsync()), DependencyStatus::UnavailableOther);
    // Every call gets its status, but the log line must appear only for the first.
    EXPECT_EQ(RunToEnd(desktop.CheckAndFixDependenciesAsync()), DependencyStatus::UnavailableOther);
    EXPECT_EQ(log.Count("Push messaging is not available"), 1);

    PushMessagingDouble service;
    auto mainThread = std::this_thread::get_id();
    std::vector<std::string> heard;
    service.TokenReceived.AddListener([&](const std::string& token) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        heard.push_back("token " + token);
    });
    service.MessageReceived.AddListener([&](const PushMessage& message) {
        heard.push_back("message " + (message.notification ? message.notification->title : "(data)"));
    });
    // Raises the events away from the main thread. After join all three are waiting, yet no
    // listener has run; the single frame below delivers them in the order they were raised.
    std::thread([&] {
        service.RaiseToken("t-1");
        service.RaiseMessage({PushNotification{"New pages", "Come and color"}, {}});
        // No notification, only data: the listener must check the optional before it reads a
        // title.
        service.RaiseMessage({std::nullopt, {{"k", "v"}}});
    }).join();
    EXPECT_TRUE(heard.empty());
    Engine::StepFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"token t-1", "message New pages", "message (data)"}));

    // With failWith set, the task ends as faulted instead of with a status, so the test looks at
    // IsFaulted and does not ask for a result.
    service.failWith = "no play services";
    auto failing = service.CheckAndFixDependenciesAsync();
    Engine::StepFrames(2);
    EXPECT_TRUE(failing.IsFaulted());
}

TEST(ReviewService, EachStepCanFailWithEachCode) {
    struct Case {
        ReviewErrorCode request;
        ReviewErrorCode launch;
    };
    const Case cases[] = {
        {ReviewErrorCode::NoError, ReviewErrorCode::NoError},
        {ReviewErrorCode::ErrorRequestingFlow, ReviewErrorCode::NoError},
        {ReviewErrorCode::PlayStoreNotFound, ReviewErrorCode::NoError},
        {ReviewErrorCode::NoError, ReviewErrorCode::ErrorLaunchingFlow},
    };
    for (const auto& c : cases) {
        ReviewServiceDouble service;
        service.requestError = c.request;
        service.launchError = c.launch;
        auto request = RunToEnd(service.RequestReviewFlow());
        EXPECT_EQ(request.error, c.request);
        EXPECT_EQ(request.info.has_value(), c.request == ReviewErrorCode::NoError);
        // The launch needs the info that only a successful request returns. The first and last
        // cases get here; the two with a request error end before it.
        if (request.info) {
            EXPECT_EQ(RunToEnd(service.LaunchReviewFlow(*request.info)), c.launch);
        }
    }
    LogCapture log;
    // The desktop service completes both steps without an error, and only the log tells that no
    // store was involved.
    DesktopReviewService desktop;
    auto info = RunToEnd(desktop.RequestReviewFlow());
    ASSERT_TRUE(info.info);
    EXPECT_EQ(RunToEnd(desktop.LaunchReviewFlow(*info.info)), ReviewErrorCode::NoError);
    EXPECT_TRUE(log.Contains("no store on this desktop"));
}

TEST(LocalNotifications, MessageTextIsEscapedSoThatMarkupShowsAsWritten) {
    // Angle brackets, quotes and ampersands are each escaped once. The ampersand that starts an
    // entity must not be escaped again.
    const std::pair<const char*, const char*> cases[] = {
        {"Dinosaurs are here", "Dinosaurs are here"},
        {"<b>New</b> & <a href=\"https://x\">free</a>",
         "&lt;b&gt;New&lt;/b&gt; &amp; &lt;a href=&quot;https://x&quot;&gt;free&lt;/a&gt;"},
        {"<img src=\"file:///etc/passwd\"/>", "&lt;img src=&quot;file:///etc/passwd&quot;/&gt;"},
    };
    for (const auto& [text, markup] : cases) {
        EXPECT_EQ(LocalNotifications::BodyMarkup(text), markup);
    }
}

TEST(LocalNotifications, ShowsOnARegisteredChannelAndLogsWithoutAService) {
    LocalNotifications::ResetForTest();
    const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied at once, because the pointer from getenv need not stay valid after unsetenv.
    std::string bus = saved ? saved : "";
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    LogCapture log;
    LocalNotification notification{"New pages", "Dinosaurs are here", std::chrono::system_clock::now()};
    // The channel is checked first: an unknown one is refused with a log line, service or not.
    EXPECT_FALSE(LocalNotifications::Show(notification, "foreground_push"));
    EXPECT_TRUE(log.Contains("Notification channel 'foreground_push' is not registered"));

    LocalNotifications::RegisterChannel({"foreground_push", "Default Channel", "Generic notifications", 4});
    ASSERT_NE(LocalNotifications::FindChannel("foreground_push"), nullptr);
    EXPECT_EQ(LocalNotifications::FindChannel("foreground_push")->importance, 4);
    // A missing service is no failure for the caller. Show returns true, and the text goes to the
    // log.
    EXPECT_TRUE(LocalNotifications::Show(notification, "foreground_push"));
    LocalNotifications::WaitForPending();
    EXPECT_TRUE(log.Contains("Notification (no notification service): New pages - Dinosaurs are here"));
    // Asked before and after waiting, so the answer must be false both at first and once pending
    // work is done.
    EXPECT_FALSE(LocalNotifications::IsServiceAvailable());
    LocalNotifications::WaitForPending();
    EXPECT_FALSE(LocalNotifications::IsServiceAvailable()) << "the cached answer";
    if (!bus.empty()) {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
    }
    // Comes after the address is back, so that nothing learnt without the bus is carried into a
    // later test.
    LocalNotifications::ResetForTest();
}
