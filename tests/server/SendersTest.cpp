/*
 * Runs the components that report a device and a child's language to the server, and looks at what
 * the local test server received. A test adds a sender to a scene object, steps frames until the
 * request is counted, and then checks the body, the log and the stored status. Shared state links
 * the steps: preferences remember an accepted child report, and the device model is reset before a
 * second lookup.
 */
#include "ServerFixture.h"

#include "platform/core/SceneObject.h"
#include "platform/device/localization/Localization.h"
#include "platform/net/WebClient.h"
#include "server/ChildDataSender.h"
#include "server/CustomUserId.h"
#include "server/DeviceInfoSender.h"

#include <nlohmann/json.hpp>

using namespace Corvelle::Server;
using Nordwick::Utils::DeviceInfo;
using TestNet::Reply;

namespace {

class Senders : public TestServer::ServerTest {
protected:
    // Creates a new scene object for each sender; its Start runs with the next frames, so nothing
    // is sent before the engine steps.
    template <typename T> T* AddToScene(const char* name = "Splash senders") {
        return Platform::SceneObject::Create(name)->AddComponent<T>();
    }
    // Gives the newest body sent to the path, or a null value when there is none. The requests are
    // copied and reversed so that the search starts with the latest, and the ordered JSON type
    // keeps the members as they were sent.
    nlohmann::ordered_json LastBody(const std::string& path) {
        for (auto& r : [&] {
                 auto all = server.Requests();
                 std::reverse(all.begin(), all.end());
                 return all;
             }()) {
            if (r.path == path) {
                return nlohmann::ordered_json::parse(r.body);
            }
        }
        return nullptr;
    }
};

TEST_F(Senders, RegistrationCarriesTheDeviceAndGoesOnAfterTheSceneIsGone) {
    auto* sender = AddToScene<DeviceInfoSender>();
    Platform::Engine::StepFrames(1); // Start
    // Start has run and the sending is under way; from here the registration has to finish without
    // its component.
    Platform::Destroy(&sender->sceneObject());
    auto loop = TestNet::RunFramesUntil([&] { return server.Count("/user/add") == 1; });
    ASSERT_TRUE(loop.reached);

    auto body = LastBody("/user/add");
    std::vector<std::string> members;
    for (auto& [key, value] : body.items()) {
        members.push_back(key);
    }
    // Compared as a list because the order of the members counts too.
    EXPECT_EQ(members, (std::vector<std::string>{"deviceId", "appId", "os", "version", "lang", "country", "customId",
                                                 "appVersion"}));
    EXPECT_EQ(body["deviceId"], DeviceInfo::DeviceId());
    EXPECT_EQ(body["os"], "Android");
    EXPECT_EQ(body["customId"], CustomUserId::GetCustomUserId());
    EXPECT_EQ(body["appVersion"], DeviceInfo::AppVer());
    EXPECT_EQ(body["country"], "") << "no IP-echo address set: no lookup";
    EXPECT_EQ(server.Requests().front().HeaderCount("Authorization"), 0);
}

TEST_F(Senders, CountryComesFromTheIpEchoWhenSetAndIsEmptyWhenItFails) {
    Configure(server.Url(), R"(, "_ipEchoUrl": ")" + server.Url("/ip") + "\"");
    server.Route("/ip", Reply(200, "<html><body>Current IP Address: 203.0.113.7</body></html>"));
    auto task = DeviceModel::Create();
    Finish(task);
    // The country member carries the address itself, not the name of a country.
    EXPECT_EQ(task.Result().country, "203.0.113.7");

    // The second model must be made afresh, so that its lookup meets the 503. The failed lookup is
    // logged and the registration still goes out, with an empty country.
    DeviceModel::ResetForTest();
    server.Route("/ip", Reply(503, "busy"));
    Platform::LogCapture log;
    AddToScene<DeviceInfoSender>();
    ASSERT_TRUE(TestNet::RunFramesUntil([&] { return server.Count("/user/add") == 1; }).reached);
    EXPECT_EQ(LastBody("/user/add")["country"], "");
    EXPECT_TRUE(log.Contains("IP address lookup failed"));
}

TEST_F(Senders, RegistrationFailureIsAnUnobservedTaskError) {
    server.Route("/user/add", Reply(500, "down"));
    Platform::LogCapture log;
    AddToScene<DeviceInfoSender>();
    // A loaded machine may take longer than any fixed wait: wait for the line, then a moment for a retry.
    ASSERT_TRUE(TestNet::RunFramesUntil([&] {
                    return log.Count("Unobserved task error: UserAdd failed: HTTP error 500") > 0;
                }).reached);
    RunFor(0.1);
    // Counted after the extra 0.1 s, so that a second error line or a second request would show up
    // here.
    EXPECT_EQ(log.Count("Unobserved task error: UserAdd failed: HTTP error 500"), 1);
    EXPECT_EQ(server.Count("/user/add"), 1) << "no retry within the run";
}

TEST_F(Senders, ChildDataIsSentUntilAcceptedAndThenNeverAgain) {
    struct Case {
        int answer;
        bool accepted;
    };
    ASSERT_TRUE(Platform::Localization::SetCurrentLanguage("German"));
    // The accepted answer has to come last: once the status is stored, a new sender sends nothing
    // and the wait for before + 1 would fail. 201 is refused because only 200 counts as success.
    for (auto c : {Case{201, false}, Case{500, false}, Case{200, true}}) {
        SCOPED_TRACE(c.answer);
        server.Route("/user/update", Reply(c.answer, "{}"));
        Platform::LogCapture log;
        int before = server.Count("/user/update");
        AddToScene<ChildDataSender>();
        ASSERT_TRUE(TestNet::RunFramesUntil([&] { return server.Count("/user/update") == before + 1; }).reached);
        // The server counts the request before the client has handled the answer, so a moment
        // passes before the stored status and the log are read.
        RunFor(0.05);
        EXPECT_EQ(Preferences::GetInt(ChildDataSender::SEND_STATUS_KEY), c.accepted ? 1 : 0);
        EXPECT_FALSE(log.Contains("Unobserved"));
        EXPECT_EQ(log.Count("Child data not sent: UserUpdate"), c.accepted ? 0 : 1) << "a failure says so once";
    }
    auto body = LastBody("/user/update");
    // The body was parsed and is written again here without spaces, so this checks members and
    // order but not the layout that was sent.
    EXPECT_EQ(body.dump(), R"({"appId":"com.crayongarden.coloring","language":"German","meta":{}})");

    int sent = server.Count("/user/update");
    AddToScene<ChildDataSender>();
    // Gives the new sender time to start, so an unchanged count means it decided not to send.
    RunFor(0.2);
    EXPECT_EQ(server.Count("/user/update"), sent) << "accepted once: never sent again";
}

TEST_F(Senders, WithoutServerAddressesNothingIsSentAndEachCallSaysSoOnce) {
    TestServer::ResetServices(); // the shipped, empty URL Config
    Platform::LogCapture log;
    AddToScene<DeviceInfoSender>();
    AddToScene<ChildDataSender>();
    RunFor(0.1);
    EXPECT_TRUE(server.Requests().empty());
    // Besides nothing arriving at the server, no request may be left open on the client.
    EXPECT_EQ(Platform::WebClient::ActiveCount(), 0u);
    for (const char* call : {"UserAdd", "UserUpdate", "Token"}) {
        EXPECT_EQ(log.Count(std::string("Server call ") + call + " is not configured"), 1) << call;
    }
    EXPECT_FALSE(log.Contains("Unobserved"));
}

TEST(CustomUserIdTest, StaysUntilThePreferenceIsDeleted) {
    Preferences::ClearForTest();
    auto first = CustomUserId::GetCustomUserId();
    // 36 characters, a hyphen at index 8 and only lowercase hex digits elsewhere: the usual text
    // form of a UUID.
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(first[8], '-');
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef-"), std::string::npos);
    EXPECT_EQ(CustomUserId::GetCustomUserId(), first);
    // Deleting the key is enough to get a new id, so no copy held in memory may outlive the stored
    // one.
    Preferences::DeleteKey(CustomUserId::KEY);
    EXPECT_NE(CustomUserId::GetCustomUserId(), first);
}

} // namespace
