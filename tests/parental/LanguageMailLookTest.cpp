// The zone's language pop-up and subscription form as a parent sees them, written as PNGs to
// $CG_LOOK_DIR/language-mail/ (or the temporary folder) to be judged by eye: the pop-up in every language,
// the form with its hint (also in Arabic), the internet pop-up and the thanks once subscribed, at
// 1920x1080, and the two panels on the wide and the 4:3 screen. The checks only make sure the frames show
// what they are named after.

#include "server/ServerFixture.h"

#include "app/BuildList.h"
#include "parental/MoreAppsRecords.h"
#include "shell/SceneFlow/CategoryData.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/device/localization/Localization.h"
#include "platform/testing/Robot.h"
#include "platform/ui/InputField.h"

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace Platform;
using Coloring1::Menu::MainMenu::MoreApps::MoreAppsPrefs;

namespace {

// Creating the folder on every call is harmless, because an existing one is accepted.
std::filesystem::path LookDir() {
    const char* dir = std::getenv("CG_LOOK_DIR");
    auto path = (dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path()) / "language-mail";
    std::filesystem::create_directories(path);
    return path;
}

// Opens the real zone scene and works it through a robot, with the test server answering the
// connection probe. Each picture is taken after stepping enough frames for the screen to settle.
class LanguageMailLook : public TestServer::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        // The probe gets an empty 204 by default, which is the online case; the internet pop-up
        // needs an address that fails.
        Probe(server.Url("/probe"));
        server.Route("/probe", TestNet::Reply(204, ""));
    }
    // The added text starts with a comma because it continues the JSON members of the server
    // configuration. A later call with another address replaces the earlier one.
    void Probe(const std::string& url) { Configure(server.Url(), R"(, "_connectionProbeUrl": ")" + url + "\""); }
    // The language and category are set before the scene loads, so its texts are built with them,
    // and the scenes must be registered before one can be loaded by name. The frames afterwards
    // let the scene come up.
    void OpenZone(Testing::Robot& robot, const std::string& language) {
        Localization::SetCurrentLanguage(language);
        Coloring1::Menu::CategoryData::categoryType = Coloring1::Menu::CategoryType::Animals;
        App::RegisterScenes();
        SceneManager::LoadScene("ParentalZone version 2");
        robot.StepFrames(3);
    }
    // Tries the path under each root object and returns the first match, or null. Inactive objects
    // are found too, which the wait for the internet pop-up relies on. Callers use the result
    // unchecked, so the path must exist in the loaded scene.
    static SceneObject* Find(const std::string& path) {
        for (auto* root : SceneManager::GetActiveScene()->RootObjects()) {
            if (auto* object = root->Find(path)) {
                return object;
            }
        }
        return nullptr;
    }
    // A failed assertion here marks the test as failed but leaves only this helper; the caller
    // goes on.
    static void Save(const Testing::Robot& robot, const std::string& name) {
        ASSERT_TRUE(robot.SaveFrame(LookDir() / (name + ".png"))) << name;
    }
    // The tab comes first because the button is on the panel it brings up.
    void OpenForm(Testing::Robot& robot) {
        ASSERT_TRUE(robot.TapUi("Subscribe Tab"));
        ASSERT_TRUE(robot.TapUi("Subscribe Panel/Open Form"));
        robot.StepFrames(2);
    }
};

} // namespace

TEST_F(LanguageMailLook, TheLanguagePopupInEveryLanguage) {
    Testing::Robot robot(1920, 1080);
    for (const auto& info : Localization::Languages()) {
        if (!info.enabled) {
            continue;
        }
        // Loading the zone again for each language also gets rid of the pop-up left open by the
        // previous one.
        OpenZone(robot, info.code);
        ASSERT_TRUE(robot.TapUi("Language Tab")) << info.code;
        ASSERT_TRUE(robot.TapUi("Language Panel/Change Language")) << info.code;
        robot.StepSeconds(0.4);
        // The list shows each language under its own name, so that is the text to look for, not
        // the English one.
        EXPECT_TRUE(Testing::Robot::FindVisibleText(info.foreignName)) << info.code;
        Save(robot, "language-popup-" + info.code);
    }
}

TEST_F(LanguageMailLook, TheFormTheInternetPopupAndTheThanks) {
    // Arabic is included because it is written from right to left.
    for (const char* language : {"en", "ar"}) {
        Testing::Robot robot(1920, 1080);
        OpenZone(robot, language);
        OpenForm(robot);
        EXPECT_TRUE(Testing::Robot::FindVisibleText(Localization::Get("mail.nameHint")));
        Save(robot, std::string("form-empty-") + language);
        Find("Mail Popup/Panel/Name")->GetComponent<UI::InputField>()->SetText("Ann-Marie");
        Find("Mail Popup/Panel/Email")->GetComponent<UI::InputField>()->SetText("ann@example.org");
        // The address is entered twice with the same text, so the two fields agree.
        Find("Mail Popup/Panel/Email Repeat")->GetComponent<UI::InputField>()->SetText("ann@example.org");
        robot.StepSeconds(0.2); // the submit button's tint fades in
        Save(robot, std::string("form-filled-") + language);
        // Clears the scene so the next language starts with a new robot and an empty form.
        Engine::Reset();
    }

    TestNet::DroppingServer offline;
    // Must come before the zone is opened and the form submitted, so that the probe goes to the
    // server that drops connections.
    Probe(offline.Url("/probe"));
    Testing::Robot robot(1920, 1080);
    OpenZone(robot, "en");
    OpenForm(robot);
    Find("Mail Popup/Panel/Name")->GetComponent<UI::InputField>()->SetText("Ann");
    Find("Mail Popup/Panel/Email")->GetComponent<UI::InputField>()->SetText("ann@example.org");
    Find("Mail Popup/Panel/Email Repeat")->GetComponent<UI::InputField>()->SetText("ann@example.org");
    ASSERT_TRUE(robot.TapUi("Mail Popup/Panel/Submit"));
    // The pop-up appears only once the probe has failed, which takes an unknown number of frames,
    // so the wait is on the pop-up itself.
    ASSERT_TRUE(TestNet::RunFramesUntil([&] { return Find("Internet Popup")->ActiveInHierarchy(); }).reached);
    robot.StepSeconds(0.4); // scaled in
    EXPECT_TRUE(Testing::Robot::FindVisibleText(Localization::Get("mail.noInternet.title")));
    Save(robot, "internet-popup");

    // The flag is set directly, as no subscription succeeds in this test. The zone is then opened
    // again to show the thanks.
    MoreAppsPrefs::SetMailShowed(true);
    OpenZone(robot, "en");
    ASSERT_TRUE(robot.TapUi("Subscribe Tab"));
    robot.StepFrames(2);
    EXPECT_TRUE(Testing::Robot::FindVisibleText(Localization::Get("mail.done")));
    Save(robot, "subscribed");
}

TEST_F(LanguageMailLook, ThePanelsOnEveryScreenShape) {
    // The shapes are 16:9, 19.5:9 and 4:3, all 1080 pixels high, so only the width changes.
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{2340, 1080}, std::pair{1440, 1080}}) {
        Testing::Robot robot(w, h);
        std::string size = std::to_string(w) + "x" + std::to_string(h);
        OpenZone(robot, "en");
        ASSERT_TRUE(robot.TapUi("Language Tab"));
        robot.StepFrames(2);
        Save(robot, "language-panel-" + size);
        ASSERT_TRUE(robot.TapUi("Language Panel/Change Language"));
        robot.StepSeconds(0.4);
        Save(robot, "language-popup-" + size);
        // Back closes the language pop-up, which would otherwise cover the subscribe tab that
        // OpenForm taps.
        robot.PressBack();
        robot.StepFrames(1);
        OpenForm(robot);
        Save(robot, "form-" + size);
        Engine::Reset();
    }
}
