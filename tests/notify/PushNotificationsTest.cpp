/*
 * Drives push messaging through a double: a token raised on it becomes a POST to the local test
 * server, and a message becomes a local notification, which is written to the log when there is no
 * notification service. Handlers are attached only after the readiness check succeeds, and they
 * run from the frame loop, so the tests raise something, run frames and then look at requests, log
 * lines or queued events. The permission check is tested through a second double and its saved
 * answer. The remaining tests cover the time zone and platform name helpers and a notification to
 * be looked at on a real desktop.
 */
#include "server/ServerFixture.h"

#include "notify/AndroidNotificationStatus.h"
#include "notify/FirebaseInvoker.h"
#include "notify/FirebaseMessage.h"
#include "notify/LoggerFactory.h"
#include "notify/NotificationChecker.h"
#include "notify/NotificationSender.h"

#include "shell/Common/Constants.h"

#include "platform/core/Engine.h"
#include "platform/core/EnumName.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/device/AnalyticsClient.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/device/PushMessaging.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <regex>
#include <stdexcept>
#include <thread>

using namespace Platform;
using namespace Corvelle::Notifications;

namespace {

// Distinctive enough not to turn up in a log line by chance, so finding it there means the token
// itself was written.
constexpr const char* CANARY = "canary-push-token-5d1e";

// Answers the permission question as told.
class StatusDouble final : public AndroidNotificationStatus {
public:
    // Read each time the question is asked, so a test can change the answer between two checks.
    bool enabled = false;
    Task<bool> AreNotificationsEnabledInternal() override { co_return enabled; }
};

class PushNotificationsTest : public TestServer::ServerTest {
protected:
    // The doubles are put in place before any component exists, so what Build creates finds them
    // from its first frame.
    void SetUp() override {
        ServerTest::SetUp();
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS"); // no desktop's notification service: shown ones are logged
        LocalNotifications::ResetForTest();
        PushMessaging::SetForTest(push);
        AndroidNotificationStatus::SetForTest(status);
        AnalyticsClient::ResetForTest();
        Corvelle::Utils::LogUtils::LoggerFactory::ResetForTest();
        server.Route("/push", TestNet::Reply(200, "{}"));
    }
    // The engine is reset while the doubles are still installed, so components do not outlive
    // them; passing null then takes each double out again.
    void TearDown() override {
        Engine::Reset();
        PushMessaging::SetForTest(nullptr);
        AndroidNotificationStatus::SetForTest(nullptr);
        LocalNotifications::ResetForTest();
        ServerTest::TearDown();
    }

    // The start-up object as the splash builds it.
    SceneObject* Build() {
        // The message component receives its invoker only after it has been added, so it cannot
        // subscribe during AddComponent. That is why the tests run frames before they expect
        // IsSubscribed.
        auto* object = SceneObject::Create("Push Notifications");
        auto* invoker = object->AddComponent<FirebaseInvoker>();
        message = object->AddComponent<FirebaseMessage>();
        message->_firebaseInvoker = invoker;
        object->AddComponent<NotificationChecker>();
        return object;
    }
    // The condition never holds, so frames run for the whole time limit. Some tests expect that
    // nothing gets attached, which leaves no event to wait for.
    void WaitForReadiness() {
        TestNet::RunFramesUntil([] { return false; }, 0.1);
    }

    // Filtering by path keeps other calls to the test server out of the counts.
    std::vector<TestNet::Received> PushRequests() const {
        std::vector<TestNet::Received> found;
        for (auto& r : server.Requests()) {
            if (r.path == "/push") {
                found.push_back(r);
            }
        }
        return found;
    }
    // Lines of notifications written in place of a notification service.
    static int Shown(const LogCapture& log) { return log.Count("Notification (no notification service): "); }

    // Reading does not empty the queue: a later call returns the earlier names again, so the
    // expected lists grow from check to check.
    static std::vector<std::string> Events() {
        std::vector<std::string> names;
        auto body = nlohmann::json::parse(AnalyticsClient::Instance().NextBatchBody());
        for (const auto& e : body["events"]) {
            names.push_back(e["event_type"]);
        }
        return names;
    }

    // Shared with the code under test, so a test can still steer the double after installing it.
    std::shared_ptr<PushMessagingDouble> push = std::make_shared<PushMessagingDouble>();
    std::shared_ptr<StatusDouble> status = std::make_shared<StatusDouble>();
    // Set by Build and owned by the scene object, so it must not be used once that object has been
    // destroyed.
    FirebaseMessage* message = nullptr;
};

} // namespace

TEST_F(PushNotificationsTest, ATokenFromAnotherThreadIsReportedOnceAndNeverLogged) {
    LogCapture log;
    Build();
    WaitForReadiness();
    ASSERT_TRUE(message->IsSubscribed());
    // The thread is joined before any frame runs, so the token has already been raised from
    // outside when the main thread starts to deliver it.
    std::thread([this] { push->RaiseToken(CANARY); }).join();
    ASSERT_TRUE(TestNet::RunFramesUntil([&] { return !PushRequests().empty(); }).reached);
    // Runs on after the first request, so that a second report of the same token would have time
    // to arrive and fail the count.
    RunFor(0.3);

    auto requests = PushRequests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& body = requests[0].body;
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].HeaderCount("Authorization"), 0);
    auto json = nlohmann::json::parse(body);
    EXPECT_EQ(json["deviceToken"], CANARY);
    EXPECT_EQ(json["platform"], "Android");
    EXPECT_EQ(json["projectId"], Nordwick::Utils::DeviceInfo::AppId());
    EXPECT_EQ(json["deviceId"], Nordwick::Utils::DeviceInfo::DeviceId());
    // Only a negative offset carries a sign: 05:30:00 and -05:00:00 both match, +05:30:00 does
    // not.
    EXPECT_TRUE(std::regex_match(json["deviceTimeZone"].get<std::string>(), std::regex(R"(-?\d\d:\d\d:\d\d)")));
    // The order is checked in the raw text because the parsed JSON object sorts its members by
    // name. Starting from 0 works for the first member too, as the opening brace already occupies
    // position 0.
    std::size_t last = 0;
    for (const char* member :
         {"\"deviceToken\"", "\"projectId\"", "\"platform\"", "\"deviceId\"", "\"deviceTimeZone\""}) {
        auto at = body.find(member);
        ASSERT_NE(at, std::string::npos) << member;
        EXPECT_GT(at, last) << member << " out of order in " << body;
        last = at;
    }
    for (const auto& line : log.Messages()) {
        EXPECT_EQ(line.find(CANARY), std::string::npos) << line;
    }
}

TEST_F(PushNotificationsTest, WithoutTheNotificationAddressTheReportStaysQuiet) {
    // Replaces the server configuration with one that lists UserAdd only, so the Notification call
    // has no address.
    Corvelle::Server::UrlGetterFactory::SetInstance(Corvelle::Server::UrlConfig::Parse(
        R"({"_serverBaseUrl": ")" + server.Url() + R"(", "_urls": {"UserAdd": "/user/add"}})"));
    LogCapture log;
    Build();
    WaitForReadiness();
    push->RaiseToken(CANARY);
    // A second token gives the missing address another chance to be logged, yet one line is
    // expected for both.
    push->RaiseToken(CANARY);
    RunFor(0.3);
    EXPECT_TRUE(PushRequests().empty());
    EXPECT_EQ(log.Count("Server call Notification is not configured"), 1);
}

TEST_F(PushNotificationsTest, ReadinessOtherThanAvailableAttachesNothing) {
    struct Case {
        DependencyStatus status;
        std::string failWith, inner;
        std::vector<std::string> lines;
    };
    // In the last two cases the status is Available, so only the failed check keeps the handlers
    // off. The inner line is written even when there is no inner error, and then ends after the
    // colon. The two unavailable states write no wake line.
    const Case cases[] = {
        {DependencyStatus::UnavailableOther, "", "", {}},
        {DependencyStatus::UnavailableUpdating, "", "", {}},
        {DependencyStatus::Available,
         "check failed",
         "socket closed",
         {"Firebase wake exception: check failed", "Firebase wake inner exception: socket closed"}},
        {DependencyStatus::Available,
         "check failed",
         "",
         {"Firebase wake exception: check failed", "Firebase wake inner exception: "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.status) + " " + c.failWith + " " + c.inner);
        push->status = c.status;
        push->failWith = c.failWith;
        push->innerError = c.inner;
        LogCapture log;
        auto* object = Build();
        WaitForReadiness();
        EXPECT_FALSE(message->IsSubscribed());
        push->RaiseToken(CANARY);
        RunFor(0.2);
        EXPECT_TRUE(PushRequests().empty());
        // Only the wake lines are compared, in order, so unrelated log output cannot fail the
        // case.
        std::vector<std::string> wake;
        for (const auto& line : log.Messages()) {
            if (line.starts_with("Firebase wake")) {
                wake.push_back(line);
            }
        }
        EXPECT_EQ(wake, c.lines);
        // Frames run after Destroy so the old object is gone before the next case builds its own.
        Destroy(object);
        RunFor(0.05);
    }
}

TEST_F(PushNotificationsTest, AMessageShowsItsTitleAndBodyAsWrittenOnTheForegroundChannel) {
    LogCapture log;
    Build();
    WaitForReadiness();
    push->RaiseMessage(
        {PushNotification{"New pages!", "<b>Ten</b> new <a href='https://x.example'>pictures</a> & more"}, {}});
    RunFor(0.1);
    // Showing a notification may still be pending after the frames have run, so the log is read
    // only after this wait.
    LocalNotifications::WaitForPending();

    const auto* channel = LocalNotifications::FindChannel("foreground_push");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->name, "Default Channel");
    EXPECT_EQ(channel->description, "Generic notifications");
    EXPECT_EQ(channel->importance, 4);
    EXPECT_TRUE(log.Contains("New pages! - <b>Ten</b> new <a href='https://x.example'>pictures</a> & more"));
    // The log line keeps the text as written, but the markup for the service replaces angle
    // brackets, ampersands and apostrophes with entities, so a tag in a message is displayed as
    // text instead of formatting it.
    EXPECT_EQ(LocalNotifications::BodyMarkup("<b>Ten</b> & <a href='x'>"),
              "&lt;b&gt;Ten&lt;/b&gt; &amp; &lt;a href=&apos;x&apos;&gt;");

    // A data-only message has nothing to show.
    LocalNotifications::ResetForTest();
    log.Clear();
    push->RaiseMessage({std::nullopt, {{"page", "animals-bunny"}}});
    RunFor(0.1);
    LocalNotifications::WaitForPending();
    EXPECT_EQ(log.Count("OnMessageReceived exception: the message has no notification title or body"), 1);
    EXPECT_EQ(Shown(log), 0);
    EXPECT_NE(LocalNotifications::FindChannel("foreground_push"), nullptr) << "the channel stays registered";
}

TEST_F(PushNotificationsTest, NoHandlerRunsOnceItsComponentIsGone) {
    LogCapture log;
    auto* object = Build();
    WaitForReadiness();
    push->RaiseMessage({PushNotification{"Late", "after the object"}, {}});
    push->RaiseToken(CANARY);
    Destroy(object); // before the frame that delivers them
    RunFor(0.3);
    LocalNotifications::WaitForPending();
    // One check for each handler: a late message would leave a shown line, a late token a request.
    EXPECT_EQ(Shown(log), 0);
    EXPECT_TRUE(PushRequests().empty());
}

TEST_F(PushNotificationsTest, ThePermissionIsLoggedAtTheFirstCheckAndWhenItChanges) {
    // Each check uses a new component, so the previous answer can only come from the saved
    // preference, not from a member of the checker.
    auto check = [this] {
        auto* object = SceneObject::Create("Checker");
        auto* checker = object->AddComponent<NotificationChecker>();
        auto task = checker->CheckAsync();
        Finish(task);
        Destroy(object);
    };
    const char* key = Corvelle::Utils::Constants::notifPrefs;
    status->enabled = false;
    check();
    EXPECT_EQ(Events(), std::vector<std::string>{"Notification.false"});
    // The default of -1 tells a stored refusal (0) from no stored value. The first refusal was
    // logged for the same reason: a missing value does not count as false.
    EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0);
    check();
    EXPECT_EQ(Events(), std::vector<std::string>{"Notification.false"}) << "the same answer logs nothing";
    status->enabled = true;
    check();
    EXPECT_EQ(Events(), (std::vector<std::string>{"Notification.false", "Notification.true"}));
    EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 1);

    // The desktop's own answer: no notification service here, so not allowed.
    AndroidNotificationStatus::SetForTest(nullptr);
    // The stored value is 1 from the check before, so this refusal is a change and adds a third
    // event.
    check();
    EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0);
    EXPECT_EQ(Events().back(), "Notification.false");
}

// A POSIX zone string counts hours west of Greenwich, so the signs are reversed: IST-5:30 is
// 05:30:00 and EST5 is -05:00:00. The zone with daylight saving must give -05:00:00 in summer as
// well, because the standard offset is asked for.
TEST(NotificationSender, TheStandardOffsetOfTheZoneIsWrittenAsSignedHoursMinutesSeconds) {
    const char* saved = std::getenv("TZ");
    // Copied at once, since the setenv calls below can invalidate the pointer that getenv
    // returned.
    std::string before = saved ? saved : "";
    struct Case {
        const char* zone;
        const char* offset;
    };
    for (const Case& c : {Case{"IST-5:30", "05:30:00"}, Case{"EST5", "-05:00:00"}, Case{"UTC0", "00:00:00"},
                          Case{"NST3:30", "-03:30:00"}, Case{"EST5EDT,M3.2.0,M11.1.0", "-05:00:00"}}) {
        ::setenv("TZ", c.zone, 1);
        EXPECT_EQ(NotificationSender::FormatUtcOffset(Nordwick::Utils::DeviceInfo::StandardUtcOffset()), c.offset)
            << c.zone;
    }
    // A variable that was unset is removed again rather than set to an empty string, and tzset
    // makes the C library reread the zone for the tests that follow.
    if (saved) {
        ::setenv("TZ", before.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

TEST(NotificationSender, OnlyAndroidAndIosHaveAPlatformName) {
    EXPECT_EQ(NotificationSender::GetPlatformName(PlatformType::Android), "Android");
    EXPECT_EQ(NotificationSender::GetPlatformName(PlatformType::IOS), "iOS");
    try {
        NotificationSender::GetPlatformName(PlatformType::None);
        // Reached only if nothing was thrown.
        FAIL() << "None has no name";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Platform None is not supported!");
    }
}

// Shows a push message on the desktop's notification service, to be looked at (skipped without
// CG_LOOK_DIR or a session bus): title and body in the desktop's style, gone by itself after a while.
TEST(PushNotificationLook, AMessageShowsOnTheDesktop) {
    if (!std::getenv("CG_LOOK_DIR") || !std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        GTEST_SKIP() << "set CG_LOOK_DIR and run in a desktop session to see it";
    }
    // Does its own set-up instead of using the fixture, whose SetUp removes the session bus
    // address this test needs.
    LocalNotifications::ResetForTest();
    auto push = std::make_shared<PushMessagingDouble>();
    PushMessaging::SetForTest(push);
    auto* object = SceneObject::Create("Push Notifications");
    auto* message = object->AddComponent<FirebaseMessage>();
    message->_firebaseInvoker = object->AddComponent<FirebaseInvoker>();
    // Subscription is expected here, so the wait ends as soon as it happens, with 2 as the limit.
    TestNet::RunFramesUntil([&] { return message->IsSubscribed(); }, 2);
    LogCapture log;
    push->RaiseMessage(
        {PushNotification{"New pages in Crayon Garden", "<b>Ten</b> dinosaurs & a rocket are waiting"}, {}});
    TestNet::RunFramesUntil([] { return false; }, 0.2);
    LocalNotifications::WaitForPending();
    // Both lines report that a notification did not reach the desktop; their absence is all that
    // can be checked, the look itself is for the viewer.
    EXPECT_FALSE(log.Contains("no notification service"));
    EXPECT_FALSE(log.Contains("Notification not shown"));
    Engine::Reset();
    PushMessaging::SetForTest(nullptr);
}
