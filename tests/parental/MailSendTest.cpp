// The subscription as a parent sends it from the zone, against a real loopback server: what goes out,
// when the form goes away, what counts as accepted, and that the address never reaches the log.

#include "server/ServerFixture.h"

#include "app/BuildList.h"
#include "parental/Mail/MailSender.h"
#include "parental/MoreAppsRecords.h"
#include "shell/SceneFlow/CategoryData.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/device/localization/Localization.h"
#include "platform/testing/Robot.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace Platform;
using Coloring1::Menu::MainMenu::MoreApps::MoreAppsPrefs;
using Coloring1::ParentalZone::Mail::MailSender;
using Corvelle::Server::Preferences;
using TestNet::Reply;

namespace {

// Both values are unusual enough that finding them in a log line can only mean a leak. The name is
// made of ASCII letters alone, so the form keeps it whole and the body can be compared with it
// directly.
constexpr const char* CANARY_ADDRESS = "canary.parent@example.org";
constexpr const char* CANARY_NAME = "Canaryname";

class MailSend : public TestServer::ServerTest {
protected:
    // The base class goes first because the routes and the probe address need its server. Tests
    // replace a route by calling Route again, and the flag is cleared because Subscribed and
    // Unmarked both read it.
    void SetUp() override {
        ServerTest::SetUp();
        server.Route("/probe", Reply(204, ""));
        server.Route("/mail", Reply(200, "{}"));
        ConfigureProbe(server.Url("/probe"));
        MoreAppsPrefs::SetMailShowed(false);
    }
    // The second argument is a piece of raw JSON that begins with a comma, to be added after the
    // members Configure writes itself. It closes the quote around the address but no brace.
    void ConfigureProbe(const std::string& probe) {
        Configure(server.Url(), R"(, "_connectionProbeUrl": ")" + probe + "\"");
    }
    // Returns the first match in root order, or null. The helpers below use the result unchecked,
    // so the zone must be loaded, with its form, before they are called.
    static SceneObject* Find(const std::string& path) {
        for (auto* root : SceneManager::GetActiveScene()->RootObjects()) {
            if (auto* object = root->Find(path)) {
                return object;
            }
        }
        return nullptr;
    }
    // Language and category are static state and are set before the load, so an earlier test
    // cannot influence the scene. Calling this again reloads the zone, which is how a later visit
    // is played.
    void OpenZone() {
        Localization::SetCurrentLanguage("en");
        Coloring1::Menu::CategoryData::categoryType = Coloring1::Menu::CategoryType::Animals;
        App::RegisterScenes();
        SceneManager::LoadScene("ParentalZone version 2");
        robot.StepFrames(2);
    }
    // A failed ASSERT leaves this helper but not the test that called it, so the later steps of
    // the test still run and may fail as well.
    void OpenForm() {
        ASSERT_TRUE(robot.TapUi("Subscribe Tab"));
        ASSERT_TRUE(robot.TapUi("Subscribe Panel/Open Form"));
        ASSERT_TRUE(FormShows());
    }
    // One address goes into both fields, since the button needs an exact repeat.
    void Fill(const std::string& name, const std::string& address) {
        Find("Mail Popup/Panel/Name")->GetComponent<UI::InputField>()->SetText(name);
        Find("Mail Popup/Panel/Email")->GetComponent<UI::InputField>()->SetText(address);
        Find("Mail Popup/Panel/Email Repeat")->GetComponent<UI::InputField>()->SetText(address);
    }
    void Submit() { ASSERT_TRUE(robot.TapUi("Mail Popup/Panel/Submit")); }
    bool FormShows() const { return Find("Mail Popup")->ActiveInHierarchy(); }
    bool SubmitOn() const { return Find("Mail Popup/Panel/Submit")->GetComponent<UI::Button>()->interactable(); }
    // Success is kept in two records and both must be set here, while Unmarked needs both clear.
    // If just one were written, neither check would hold and the test would fail.
    static bool Subscribed() { return Preferences::GetInt("mailSendStatus") == 1 && MoreAppsPrefs::MailShowed(); }
    static bool Unmarked() { return Preferences::GetInt("mailSendStatus") == 0 && !MoreAppsPrefs::MailShowed(); }

    Testing::Robot robot{640, 360};
};

int Warnings(const LogCapture& log) {
    int count = 0;
    for (const auto& entry : log.Entries()) {
        count += entry.level == LogLevel::Warning ? 1 : 0;
    }
    return count;
}

} // namespace

TEST_F(MailSend, TheBodyCarriesNameAddressAndPlatformWithOneBearerAndTheFormGoesBeforeTheAnswer) {
    // The 0.6 s delay opens a window in which the form is already gone but no answer has come.
    // Without it the answer could arrive first, and the order of the two could not be seen.
    server.Route("/mail", Reply::Delayed(0.6, 200, "{}"));
    OpenZone();
    OpenForm();
    Fill(CANARY_NAME, CANARY_ADDRESS);
    ASSERT_TRUE(SubmitOn());
    Submit();
    ASSERT_TRUE(TestNet::RunFramesUntil([&] { return !FormShows(); }).reached);
    EXPECT_TRUE(Unmarked()) << "hidden before the server has answered";
    ASSERT_TRUE(TestNet::RunFramesUntil([&] { return Subscribed(); }).reached);

    std::vector<TestNet::Received> mails;
    // The list holds requests to other routes too, such as the probe, so the mail is picked out by
    // path before it is counted.
    for (const auto& r : server.Requests()) {
        if (r.path == "/mail") {
            mails.push_back(r);
        }
    }
    ASSERT_EQ(mails.size(), 1u);
    // ordered_json keeps the members in the order they were sent. The default json type sorts its
    // keys, so the comparison below would pass for any order.
    auto body = nlohmann::ordered_json::parse(mails[0].body);
    std::vector<std::string> members;
    for (auto& [key, value] : body.items()) {
        members.push_back(key);
    }
    EXPECT_EQ(members, (std::vector<std::string>{"mailName", "name", "platform"}));
    EXPECT_EQ(body["mailName"], CANARY_NAME);
    EXPECT_EQ(body["name"], CANARY_ADDRESS) << "name carries the address";
    EXPECT_EQ(body["platform"], "Linux");
    EXPECT_EQ(mails[0].HeaderCount("Authorization"), 1);

    // The zone thanks instead of offering the form, now and next time.
    robot.StepFrames(1);
    EXPECT_TRUE(Find("Subscribe Panel/Done")->ActiveInHierarchy());
    EXPECT_FALSE(Find("Subscribe Panel/Open Form")->ActiveInHierarchy());
    // The zone is loaded afresh, so the thanks must now come from the stored records and not from
    // the state of the old scene.
    OpenZone();
    ASSERT_TRUE(robot.TapUi("Subscribe Tab"));
    EXPECT_TRUE(Find("Subscribe Panel/Done")->ActiveInHierarchy());
}

TEST_F(MailSend, OnlyAnAnswerOf200CountsAndAFailureSaysSoOnceWithoutTheAddress) {
    struct Case {
        const char* what;
        Reply mail;
        Reply token;
        bool accepted;
    };
    // In the first row the mail route would accept, so the missing token alone causes the failure.
    // "OK" is no JSON and still counts, because the status decides. The 500 answer repeats the
    // address in its body, which puts the server's own text under the log check too. The cut body
    // fails although its status is 200.
    const Case cases[] = {
        {"no token", Reply(200, "{}"), Reply(503, "busy"), false},
        {"200 with a model", Reply(200, "{}"), Reply(200, R"({"token":"canary-7f3a9"})"), true},
        {"200 with OK", Reply(200, "OK", TestNet::Fault::None), Reply(200, R"({"token":"canary-7f3a9"})"), true},
        {"500", Reply(500, R"({"error":"canary.parent@example.org is unknown"})"),
         Reply(200, R"({"token":"canary-7f3a9"})"), false},
        {"dropped connection", Reply(200, "{\"a\": 1}", TestNet::Fault::CutBody),
         Reply(200, R"({"token":"canary-7f3a9"})"), false},
    };
    // No token first: a fetched token is kept in its file for the cases after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The records are cleared and the token objects of the previous row dropped, so each row
        // starts unsubscribed.
        Preferences::ClearForTest();
        Corvelle::Server::Token::TokenGetterFactory::SetInstance(nullptr);
        Corvelle::Server::Token::TokenRepositoryFactory::SetInstance(nullptr);
        MoreAppsPrefs::SetMailShowed(false);
        server.Route("/mail", c.mail);
        server.Route("/token", c.token);
        // The server's count runs on over the rows, so each row compares with its own starting
        // value. At most one more also fits the row without a token.
        int sent = server.Count("/mail");
        OpenZone();
        OpenForm();
        // Capture starts once the form is open, which keeps warnings from loading the zone out of
        // the count.
        LogCapture log;
        Fill(CANARY_NAME, CANARY_ADDRESS);
        Submit();
        // This wait has to come first. SubmitOn reads the button's state even when the form is
        // hidden, and right after the tap it may still be on, so the next wait could end before
        // the send has begun.
        ASSERT_TRUE(TestNet::RunFramesUntil([&] { return !FormShows(); }).reached);
        // Done when the flags are set, or when the form can be sent again.
        ASSERT_TRUE(TestNet::RunFramesUntil([&] { return Subscribed() || SubmitOn(); }).reached);
        // A little extra time lets a second warning or a late write show up before the checks.
        RunFor(0.05);
        EXPECT_EQ(Subscribed(), c.accepted);
        if (!c.accepted) {
            EXPECT_TRUE(Unmarked());
            EXPECT_EQ(Warnings(log), 1) << testing::PrintToString(log.Messages());
            EXPECT_TRUE(SubmitOn()) << "the parent can submit again";
        }
        for (const auto& line : log.Messages()) {
            EXPECT_EQ(line.find("canary.parent"), std::string::npos) << line;
            EXPECT_EQ(line.find(CANARY_NAME), std::string::npos) << line;
        }
        EXPECT_LE(server.Count("/mail"), sent + 1) << "sent once at most";
    }
}

TEST_F(MailSend, OfflineAtSubmitOpensTheInternetPopupAndSendsNothing) {
    // Only the probe points at the dropping server; the mail route still works. A count of zero
    // therefore shows that the failed probe stopped the send.
    TestNet::DroppingServer offline;
    ConfigureProbe(offline.Url("/probe"));
    OpenZone();
    OpenForm();
    Fill(CANARY_NAME, CANARY_ADDRESS);
    Submit();
    ASSERT_TRUE(TestNet::RunFramesUntil([&] { return Find("Internet Popup")->ActiveInHierarchy(); }).reached);
    EXPECT_TRUE(FormShows()) << "the form stays for a second try";
    EXPECT_EQ(server.Count("/mail"), 0);
    EXPECT_TRUE(Unmarked());
    // Gives the pop-up time to settle before the back key is pressed.
    robot.StepSeconds(0.4);
    robot.PressBack();
    robot.StepFrames(1);
    EXPECT_TRUE(Find("Internet Popup")->ActiveInHierarchy()) << "it scales out first";
    EXPECT_TRUE(FormShows()) << "the back key went to the pop-up on top, not the form";
    robot.StepSeconds(0.4);
    EXPECT_FALSE(Find("Internet Popup")->ActiveInHierarchy()) << "the back key closes the pop-up on top";
    EXPECT_TRUE(FormShows());
    EXPECT_TRUE(SubmitOn());
}

TEST_F(MailSend, WithoutTheEndpointOrAProbeTheZoneOffersNoSubscription) {
    // Each configuration lacks one thing: the first has a probe but no Email path, the second has
    // the path but no probe. Either gap alone must remove the offer.
    for (const std::string& config :
         {R"({"_serverBaseUrl": ")" + server.Url() + R"(", "_urls": {"Token": "/token"}, "_connectionProbeUrl": ")" +
              server.Url("/probe") + "\"}",
          R"({"_serverBaseUrl": ")" + server.Url() + R"(", "_urls": {"Token": "/token", "Email": "/mail"}})"}) {
        Corvelle::Server::UrlGetterFactory::SetInstance(Corvelle::Server::UrlConfig::Parse(config));
        OpenZone();
        // Filled in by the call but not used; the return value tells whether the tab can be found
        // on screen.
        Vector2 point;
        EXPECT_FALSE(Testing::Robot::ScreenPointOfUi("Subscribe Tab", point)) << config;
        EXPECT_EQ(Find("Mail Popup"), nullptr);
    }
}
