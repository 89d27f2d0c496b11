// A server that answers badly, seen from the start-up senders: what went out, what was saved, what the
// log said, and that the token never reached the log.
#include "ServerFixture.h"

#include "platform/core/SceneObject.h"
#include "platform/device/localization/Localization.h"
#include "platform/net/WebClient.h"
#include "server/ChildDataSender.h"
#include "server/DeviceInfoSender.h"
#include "server/Token/TokenFile.h"
#include "shell/Settings/AppSettings.h"

#include "platform/core/Paths.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Corvelle::Server;
using namespace std::chrono_literals;
using TestNet::Fault;
using TestNet::Reply;

namespace {

// Equals the token that the fixture's SetUp serves at /token, so a test that leaves that route
// alone is still covered by ExpectNoSecretIn.
constexpr const char* CANARY = "canary-7f3a9";
constexpr const char* SECOND = "canary-second-51c2";

// The JSON library does the quoting, so a token holding CR LF travels as \r\n escapes in a
// well-formed body and turns back into real control characters only when the client parses it.
// That way the token check is what refuses it, not the JSON parser.
std::string TokenBody(const std::string& token) {
    return nlohmann::json{{"token", token}}.dump();
}

class ServerFaults : public TestServer::ServerTest {
protected:
    // The override hides the fixture's TearDown, so it has to call it itself; otherwise the
    // services set up here would leak into the next test.
    void TearDown() override {
        Platform::Engine::Reset(); // web limits back to their defaults
        TestServer::ServerTest::TearDown();
    }
    // One start of the child data sender, run until the network has been idle for a while after its first
    // request.
    void StartChildData() {
        // The server keeps the requests of earlier cases, so only growth beyond this count shows
        // that the new sender has begun.
        auto before = server.Requests().size();
        Platform::SceneObject::Create("Senders")->AddComponent<ChildDataSender>();
        // Twenty idle frames in a row are needed, because a start can take several requests
        // (token, child data, retry) and none is active between one answer and the next send. A
        // busy frame sets the streak back to 0.
        int idleFrames = 0;
        // The outcome is not checked here: after 3 seconds the function simply returns and the
        // caller's expectations decide.
        TestNet::RunFramesUntil(
            [&] {
                bool idle = server.Requests().size() > before && Platform::WebClient::ActiveCount() == 0;
                idleFrames = idle ? idleFrames + 1 : 0;
                return idleFrames >= 20;
            },
            3);
    }
    static bool TokenSaved() { return std::filesystem::exists(Token::TokenFile::DefaultPath()); }
    // A missing file leaves the text empty, which is turned into "" before the parser could throw
    // on empty input. A file without a "Token" member gives "" as well. The temporary ifstream
    // lives until the end of its statement, so its buffer is still valid while it is copied.
    static std::string SavedToken() {
        std::stringstream text;
        text << std::ifstream(Token::TokenFile::DefaultPath()).rdbuf();
        return text.str().empty() ? "" : nlohmann::json::parse(text.str()).value("Token", "");
    }
    static bool ChildDataMarkedSent() { return Preferences::GetInt(ChildDataSender::SEND_STATUS_KEY) == 1; }
    // "Bearer" is searched for besides the two tokens, so a logged Authorization header is noticed
    // even if its token was shortened or altered.
    static void ExpectNoSecretIn(const Platform::LogCapture& log) {
        for (const auto& line : log.Messages()) {
            EXPECT_EQ(line.find(CANARY), std::string::npos) << line;
            EXPECT_EQ(line.find(SECOND), std::string::npos) << line;
            EXPECT_EQ(line.find("Bearer"), std::string::npos) << line;
        }
    }
};

// The expected text may be just part of the line: Count matches by containment, which is also how
// the single word "failed" can count the same line below.
struct TokenCase {
    const char* name;
    Reply token;
    const char* logged; // the one line the failure leaves
};

// Each answer is a failed token fetch: nothing saved, no child data request, the flag stays 0, one line.
TEST_F(ServerFaults, ATokenAnswerWithoutAUsableTokenOrWithAnErrorSendsNothing) {
    // 1024 * 1024 + 1 = 1,048,577 bytes, one more than 1 MiB. The text is not JSON either, but its
    // row expects the complaint about size, not one about parsing.
    const std::string big(1024 * 1024 + 1, 'x');
    // In the first six rows an answer arrives but yields no token; in the last five the request
    // itself fails and the error surfaces with the sender's "Child data not sent" prefix. 4097 is
    // one byte over 4 KiB. Several bodies carry the canary, so an error text that quoted the
    // answer would be caught by ExpectNoSecretIn.
    const TokenCase cases[] = {
        {"200 with {}", Reply(200, "{}"), "Token failed: the answer holds no usable token"},
        {"empty token", Reply(200, TokenBody("")), "Token failed: the answer holds no usable token"},
        {"over 4 KiB", Reply(200, TokenBody(std::string(4097, 'a'))), "Token failed: the answer holds no usable token"},
        {"line break", Reply(200, TokenBody(std::string(CANARY) + "\r\nX-Injected: 1")),
         "Token failed: the answer holds no usable token"},
        {"not ASCII", Reply(200, TokenBody(std::string(CANARY) + "\xC3\xA9")),
         "Token failed: the answer holds no usable token"},
        {"204", Reply(204, ""), "Token failed: the answer was NoContent, not OK"},
        {"500", Reply(500, std::string("down ") + CANARY), "Child data not sent: Token failed: HTTP error 500"},
        {"not JSON", Reply(200, std::string("{\"token\": ") + CANARY), "Child data not sent: Token failed: the answer"},
        {"oversize", Reply(200, big), "Child data not sent: Token failed: The answer is larger than"},
        {"redirect loop", Reply::Redirect(server.Url("/token"), 307),
         "Child data not sent: Token failed: Maximum (5) redirects"},
        {"stall", Reply::Stall(), "Child data not sent: Token failed: No data for 0.3 s"},
    };
    // The current limits are copied and one member changed, so the others keep their values. 300
    // ms is the "0.3 s" of the stall row and ends well within the 3 seconds StartChildData allows.
    auto limits = Platform::WebClient::Limits();
    limits.stallTimeout = 300ms;
    Platform::WebClient::SetLimits(limits);
    // This route would accept the child data, so a request that slipped out would be counted and
    // would set the sent flag.
    server.Route("/user/update", Reply(200, "{}"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.Route("/token", c.token);
        Platform::LogCapture log;
        StartChildData();
        // A lower bound only, since the redirect loop asks for /token several times within one
        // start.
        EXPECT_GE(server.Count("/token"), 1);
        EXPECT_EQ(server.Count("/user/update"), 0);
        EXPECT_FALSE(TokenSaved());
        EXPECT_FALSE(ChildDataMarkedSent());
        EXPECT_EQ(log.Count(c.logged), 1) << (log.Messages().empty() ? "" : log.Messages().back());
        // Counts every line with "failed", whatever its wording, so the token code and the sender
        // cannot both report the same failure.
        EXPECT_EQ(log.Count("failed"), 1) << "one line per failed call";
        ExpectNoSecretIn(log);
    }
}

// Both cases must produce the same four requests: token, update, token, update. Only the answer to
// the second update differs, and it decides whether the flag is set and the second token stays
// saved.
TEST_F(ServerFaults, A401DropsTheTokenFetchesOnceMoreAndRetriesOnce) {
    struct Case {
        const char* name;
        std::vector<Reply> updates;
        int updatesSent;
        bool markedSent;
        std::string savedToken;
    };
    // The second case lists a single reply for two posts and expects 401 for both, so it relies on
    // the sequence repeating its last reply.
    const Case cases[] = {
        {"401 then 200", {Reply(401, "expired"), Reply(200, "{}")}, 2, true, SECOND},
        {"401 for good", {Reply(401, "no")}, 2, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case ends with a valid token in memory and on disk. ResetServices drops the
        // instances, the file has to be removed separately, and Configure must come last because
        // the reset also clears the URL configuration.
        TestServer::ResetServices();
        std::filesystem::remove(Token::TokenFile::DefaultPath());
        Configure(server.Url());
        server.RouteSequence("/token", {Reply(200, TokenBody(CANARY)), Reply(200, TokenBody(SECOND))});
        server.RouteSequence("/user/update", c.updates);
        auto before = server.Requests().size();
        Platform::LogCapture log;
        StartChildData();

        std::vector<std::string> seen;
        auto requests = server.Requests();
        for (auto i = before; i < requests.size(); ++i) {
            // A request without the header gives an empty string, hence the expected "/token "
            // with its trailing space: the token fetch must not carry the old token.
            seen.push_back(requests[i].path + " " + requests[i].Header("Authorization"));
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"/token ", "/user/update Bearer " + std::string(CANARY), "/token ",
                                                  "/user/update Bearer " + std::string(SECOND)}))
            << "one new token, one retry, no loop";
        EXPECT_EQ(ChildDataMarkedSent(), c.markedSent);
        EXPECT_EQ(SavedToken(), c.savedToken) << "a refused token is not kept";
        // One line in both cases: the first refusal is logged with this text, while a second
        // refusal ends the call and appears as the sender's HTTP error 401 instead.
        EXPECT_EQ(log.Count("UserUpdate failed: the server refused the token (401)"), 1);
        EXPECT_EQ(log.Count("Child data not sent: UserUpdate failed: HTTP error 401"), c.markedSent ? 0 : 1);
        ExpectNoSecretIn(log);
    }
}

// The second server would answer 200, so a client that followed the redirect would look
// successful. A 307 keeps method and body, so following it would hand the child data to the other
// host. The 201 row shows that success codes other than 200 do not set the sent flag either.
TEST_F(ServerFaults, ARedirectedChildDataPostIsNotSent) {
    TestNet::LoopbackServer elsewhere;
    elsewhere.Route("/user/update", Reply(200, "{}"));
    struct Case {
        const char* name;
        Reply update;
        const char* logged;
    };
    const Case cases[] = {
        {"302 to another host", Reply::Redirect(elsewhere.Url("/user/update")),
         "Child data not sent: UserUpdate failed: The POST was redirected with 302"},
        {"307 to another host", Reply::Redirect(elsewhere.Url("/user/update"), 307),
         "Child data not sent: UserUpdate failed: The POST was redirected to another host"},
        {"201 Created", Reply(201, "{}"), "Child data not sent: UserUpdate answered Created, not OK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.Route("/user/update", c.update);
        Platform::LogCapture log;
        StartChildData();
        EXPECT_TRUE(elsewhere.Requests().empty()) << "nothing reached the other host";
        EXPECT_FALSE(ChildDataMarkedSent());
        EXPECT_EQ(log.Count(c.logged), 1);
        ExpectNoSecretIn(log);
    }
}

// --settings FILE is the one route to the server: its "URL Config" overrides the shipped asset key by key.
TEST_F(ServerFaults, ASettingsFileSetsTheServerAddresses) {
    // UserUpdate is "/child" here, unlike the fixture's "/user/update", so a request on that path
    // proves that the file's value was used.
    auto file = Platform::Paths::PersistentDataPath() / "server-settings.json";
    std::ofstream(file) << R"({"URL Config": {"_serverBaseUrl": ")" << server.Url()
                        << R"(", "_urls": {"UserAdd": "/user/add", "UserUpdate": "/child", "Token": "/token"}}})";
    // The settings must be loaded before the services are reset: the getter placed by SetUp has to
    // go, and its successor should already find these values.
    ASSERT_FALSE(Coloring1::Common::AppSettings::LoadDefaults(&file).IsError());
    TestServer::ResetServices(); // the getter is made again from the shipped asset and the settings
    server.Route("/child", Reply(200, "{}"));
    auto* services = Platform::SceneObject::Create("Senders");
    services->AddComponent<DeviceInfoSender>();
    services->AddComponent<ChildDataSender>();
    ASSERT_TRUE(
        TestNet::RunFramesUntil([&] { return server.Count("/user/add") == 1 && server.Count("/child") == 1; }).reached);
    // SetUp had configured "/push" for this type, so the result also shows that the fixture's
    // configuration is gone.
    EXPECT_FALSE(UrlGetterFactory::GetInstance().IsConfigured(UrlType::Notification))
        << "not in the file: the shipped (empty) path";
    // The settings are process-wide and ResetServices does not touch them, so they would otherwise
    // reach the next test.
    Coloring1::Common::AppSettings::Clear();
}

TEST_F(ServerFaults, EachUnconfiguredCallSaysSoOnceAndTheOthersGoOn) {
    // Replaces the configuration from SetUp: Token is given but empty, and there is no
    // "_ipEchoUrl" at all.
    Corvelle::Server::UrlGetterFactory::SetInstance(UrlConfig::Parse(R"({"_serverBaseUrl": ")" + server.Url() +
                                                                     R"(", "_urls": {"UserAdd": "/user/add",
        "UserUpdate": "/user/update", "Token": ""}})"));
    Platform::LogCapture log;
    // The second start shows that the messages are not repeated. Count runs over the whole test,
    // so start 0 waits for 1 registration and start 1 for 2.
    for (int start = 0; start < 2; ++start) {
        auto* services = Platform::SceneObject::Create("Senders");
        services->AddComponent<DeviceInfoSender>();
        services->AddComponent<ChildDataSender>();
        ASSERT_TRUE(TestNet::RunFramesUntil([&] { return server.Count("/user/add") == start + 1; }).reached);
    }
    // Gives late messages or requests time to appear before the exact counts and the zeros are
    // checked.
    RunFor(0.05);
    EXPECT_EQ(log.Count("Server call Token is not configured"), 1);
    EXPECT_EQ(log.Count("IP address lookup is not configured"), 1);
    // Notification and Email are absent from this configuration too, but neither sender calls
    // them, so the total stays at 2.
    EXPECT_EQ(log.Count("is not configured"), 2) << "only the empty ones say so";
    EXPECT_EQ(server.Count("/user/update"), 0);
    EXPECT_EQ(server.Count("/token"), 0);
}

TEST_F(ServerFaults, RegistrationAndChildDataBothCarryTheAppsLanguage) {
    Platform::Localization::Reset();
    // With a neutral system locale, "German" in the requests can come only from the language set
    // on the next line.
    Platform::Localization::SetSystemLocale("C");
    ASSERT_TRUE(Platform::Localization::SetCurrentLanguage("German"));
    server.Route("/user/update", Reply(200, "{}"));
    auto* services = Platform::SceneObject::Create("Senders");
    services->AddComponent<DeviceInfoSender>();
    services->AddComponent<ChildDataSender>();
    ASSERT_TRUE(TestNet::RunFramesUntil([&] {
                    return server.Count("/user/add") == 1 && server.Count("/user/update") == 1;
                }).reached);
    // The two bodies name the language differently, "lang" for the registration and "language" for
    // the child data. Other requests, such as the token fetch, are passed over.
    for (const auto& r : server.Requests()) {
        if (r.path == "/user/add") {
            EXPECT_EQ(nlohmann::json::parse(r.body)["lang"], "German");
        } else if (r.path == "/user/update") {
            EXPECT_EQ(nlohmann::json::parse(r.body)["language"], "German");
        }
    }
}

} // namespace
