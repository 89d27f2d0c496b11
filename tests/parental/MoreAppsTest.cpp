// The main menu's offer of the other app, over runs of the app (an engine reset stands for a new run).

#include "app/BuildList.h"
#include "menu/MoreApps/MoreAppDisplayer.h"
#include "parental/MoreAppsRecords.h"
#include "parental/ParentalGateCreator.h"
#include "shell/Common/Constants.h"
#include "shell/SceneFlow/CategoryData.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/device/UrlOpener.h"
#include "platform/device/localization/Localization.h"
#include "platform/testing/Robot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

using namespace Platform;
using Coloring1::Common::Constants;
using Coloring1::Menu::MainMenu::MoreApps::MoreAppDisplayer;
using Coloring1::Menu::MainMenu::MoreApps::MoreAppsPrefs;
using Coloring1::Menu::MainMenu::MoreApps::SessionPrefs;
using Coloring1::Menu::ParentalGate::ParentalGateCreator;

namespace {

// One run of the app, up to the loaded menu. The stored records outlive the engine reset, which
// lets one run prepare what the next one reads. A new run may start while an older object still
// exists, but the engine then belongs to the new one and the older robot should not be used again.
struct MenuRun {
    explicit MenuRun(bool withStore = true) {
        Engine::Reset();
        // Held by pointer so that it is made after the reset; a plain member would be constructed
        // before the constructor's body runs.
        robot = std::make_unique<Testing::Robot>(640, 360);
        // Set before the menu loads, because the offer depends on it. An empty link plays an app
        // without a store page.
        Constants::appLinkiOSCorvelle = withStore ? "https://store.example.org/other" : "";
        // Notes the address and reports success, so no browser is opened and the test can compare
        // what was asked for.
        UrlOpener::SetHandlerForTest([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        Localization::SetCurrentLanguage("en");
        Coloring1::Menu::CategoryData::categoryType = Coloring1::Menu::CategoryType::Animals;
        App::RegisterScenes();
        SceneManager::LoadScene("MainMenu");
        robot->StepFrames(2);
    }
    // Both settings are global. The handler also holds a pointer to this object and must be gone
    // before the object is.
    ~MenuRun() {
        Constants::appLinkiOSCorvelle.clear();
        UrlOpener::SetHandlerForTest(nullptr);
    }
    static bool OfferShown() {
        Vector2 point;
        return Testing::Robot::ScreenPointOfUi("More Apps Popup", point);
    }
    static bool CloseShown() {
        Vector2 point;
        return Testing::Robot::ScreenPointOfUi("More Apps Popup/Close", point);
    }
    ParentalGateCreator* Gate() { return FindObjectOfType<ParentalGateCreator>(); }

    std::unique_ptr<Testing::Robot> robot;
    std::vector<std::string> opened;
};

} // namespace

TEST(MoreApps, OfferedFromTheSecondSessionOncePerRunUntilInstalled) {
    struct Case {
        int session;
        bool shown;
    };
    // The limit lies between 1 and 2; 7 shows that the offer does not end with the second session.
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{7, true}}) {
        {
            // This run's menu is already loaded when the session is written, so the value matters
            // to the next run. The block ends the run before that one starts.
            MenuRun run;
            SessionPrefs::SetSession(c.session);
        }
        MenuRun next; // the record is read again in the new run
        EXPECT_EQ(MenuRun::OfferShown(), c.shown) << c.session;
    }
    {
        MenuRun run;
        SessionPrefs::SetSession(2);
    }
    MenuRun run;
    ASSERT_TRUE(MenuRun::OfferShown());
    EXPECT_FALSE(MenuRun::CloseShown());
    // 3.4 s stays just under the limit, and the 0.2 s below brings the total to 3.6 s, just over
    // it. The few frames stepped at the start fit into the margin.
    run.robot->StepSeconds(3.4);
    EXPECT_FALSE(MenuRun::CloseShown()) << "no way to close before 3.5 s";
    run.robot->StepSeconds(0.2);
    ASSERT_TRUE(MenuRun::CloseShown());
    ASSERT_TRUE(run.robot->TapUi("More Apps Popup/Close"));
    run.robot->StepSeconds(0.6);
    EXPECT_FALSE(MenuRun::OfferShown());
    SceneManager::LoadScene("MainMenu"); // back to the menu in the same run
    run.robot->StepFrames(2);
    EXPECT_FALSE(MenuRun::OfferShown()) << "once per run";
    // Closing leaves the record of an install unset, which is why the next run offers again.
    EXPECT_FALSE(MoreAppsPrefs::MoreAppShowed());

    MenuRun again;
    EXPECT_TRUE(MenuRun::OfferShown()) << "closed, not installed: offered again next run";
}

TEST(MoreApps, InstallOnlyBehindAPassedGate) {
    {
        MenuRun run;
        SessionPrefs::SetSession(3);
    }
    MenuRun run;
    ASSERT_TRUE(MenuRun::OfferShown());
    run.robot->StepSeconds(0.6); // scaled in
    ASSERT_TRUE(run.robot->TapUi("More Apps Popup/Install"));
    auto* gate = run.Gate();
    ASSERT_NE(gate, nullptr);
    // Two wrong taps: the gate closes, nothing changes.
    int wrong = 1;
    // Finds the lowest digit not asked for. With 1, 2 and 5 asked it stops at 3; as three digits
    // are asked, it never gets past 4.
    while (std::find(gate->NumbersToCheck().begin(), gate->NumbersToCheck().end(), wrong) !=
           gate->NumbersToCheck().end()) {
        ++wrong;
    }
    run.robot->TapUi("Panel/Key " + std::to_string(wrong));
    run.robot->TapUi("Panel/Key " + std::to_string(wrong));
    run.robot->StepFrames(1);
    EXPECT_EQ(run.Gate(), nullptr);
    EXPECT_FALSE(MoreAppsPrefs::MoreAppShowed());
    EXPECT_TRUE(run.opened.empty());
    // The offer outlives the failed gate, so Install can be tapped again in the same run.
    EXPECT_TRUE(MenuRun::OfferShown());

    ASSERT_TRUE(run.robot->TapUi("More Apps Popup/Install"));
    // Fetched again, since the earlier pointer belonged to the gate that closed.
    gate = run.Gate();
    ASSERT_NE(gate, nullptr);
    for (int digit : std::deque<int>(gate->NumbersToCheck())) {
        ASSERT_TRUE(run.robot->TapUi("Panel/Key " + std::to_string(digit)));
    }
    // Checked straight after the last digit, with no further step: passing the gate sets the
    // record and opens the page at once. The comparison also proves that the page was opened
    // exactly once.
    EXPECT_TRUE(MoreAppsPrefs::MoreAppShowed());
    EXPECT_EQ(run.opened, std::vector<std::string>{Constants::appLinkiOSCorvelle});
    run.robot->StepSeconds(0.6);
    EXPECT_FALSE(MenuRun::OfferShown());

    MenuRun next;
    EXPECT_FALSE(MenuRun::OfferShown()) << "never again once installed";
}

TEST(MoreApps, NoOfferWithoutAStorePageAndTheScaleFitsTheScreen) {
    {
        MenuRun run;
        // Session 5 is well past the limit, so in the next run the missing link alone holds the
        // offer back.
        SessionPrefs::SetSession(5);
    }
    {
        MenuRun run(false);
        EXPECT_FALSE(MenuRun::OfferShown()) << "an offer that leads nowhere is not made";
    }
    // The temporary run lives until the end of the statement, so its menu is loaded when the offer
    // is looked up.
    EXPECT_TRUE(MenuRun().OfferShown()) << "the run without a store page did not use up the offer";
    // 0.8205 is 16:9 divided by the screen's shape, 1.7778 / 2.1667. By the same sum 2048 x 1536
    // would come to 1.3333, but the scale stays at 1: wider screens shrink the offer and narrower
    // ones do not enlarge it.
    EXPECT_NEAR(MoreAppDisplayer::ScaleFor(2340, 1080), 0.8205f, 1e-4);
    EXPECT_NEAR(MoreAppDisplayer::ScaleFor(2048, 1536), 1.0f, 1e-6);
    EXPECT_NEAR(MoreAppDisplayer::ScaleFor(1920, 1080), 1.0f, 1e-6);
}
