/*
 * Plays the rate prompt from its opening to the store's answer. The prompt opens as the sub-menu
 * starts after a finished page, or on a RateShowSignal; Later, Close and the back key postpone it,
 * while Yes stores the agreement, requests a review flow and launches it with the info it got
 * back. RateUsNativeShowSignal takes the store route without a prompt. The tests read the outcome
 * from the event counts, the `showed` list, the review service's counters and RateUsPrefs. Settle
 * stands between the steps because the prompt scales in and out over several frames.
 */
#include "RateUsTestSupport.h"

#include "rateus/RateUsInstantiater.h"
#include "rateus/ReviewFlow.h"
#include "scenes/FreeColoringTestSupport.h"

#include "platform/core/EnumName.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/device/RateDialog.h"
#include "platform/input/BackKey.h"
#include "platform/ui/RectTransform.h"

using namespace RateUsTesting;
using Coloring1::Common::Constants;
using Coloring1::RateUs::RateShowSignal;
using Coloring1::RateUs::RateUsInstantiater;
using Coloring1::RateUs::RateUsNativeShowSignal;

namespace {

// The prompt's own scene object, without a menu behind it (a menu takes seconds to build under the
// sanitizers).
RateUsInstantiater* Spawn() {
    return SceneObject::Create("Spawner")->AddComponent<RateUsInstantiater>();
}

// Something has to be listening already: the tests open the sub-menu or call Spawn() first.
void RequestPrompt() {
    ::Messaging::Signals::Get<RateShowSignal>().Dispatch();
}

// Answers each step after `delay` seconds of game time.
class SlowReviewService final : public IReviewService {
public:
    explicit SlowReviewService(double delay) : _delay(delay) {}
    Task<ReviewRequest> RequestReviewFlow() override {
        // Counted before the wait, so a test can see that a request was made while its answer is
        // still due.
        ++requests;
        co_await Tasks::Delay(_delay);
        // The 7 is a mark to follow: it has to come back through LaunchReviewFlow into
        // launchedWith.
        co_return ReviewRequest{ReviewErrorCode::NoError, ReviewInfo{7}};
    }
    Task<ReviewErrorCode> LaunchReviewFlow(ReviewInfo info) override {
        co_await Tasks::Delay(_delay);
        // Recorded after the wait, so with a delay of 1 second the launch shows up about 2 seconds
        // after the request began.
        launchedWith.push_back(info.id);
        co_return ReviewErrorCode::NoError;
    }
    int requests = 0;
    std::vector<int> launchedWith;

private:
    double _delay;
};

} // namespace

TEST(RatePrompt, OpensAfterAFinishedPageAtEverySubMenuUntilTheParentSaysYes) {
    Menus app;
    app.Open("SubMenu");
    EXPECT_EQ(app.Prompt(), nullptr) << "a fresh install has finished no page";

    // A page ends by itself; the painting zone returns to the sub-menu.
    Coloring1::Common::AppData::SelectedPageConfig = Paint::PageConfig::Load(FreeColoringTest::PAGE);
    // The page must be selected before this scene opens. The wait that follows lets the page
    // finish loading before its end is announced.
    app.Open("FreeColoring");
    FreeColoringTest::WaitForPage(app.robot);
    ::Messaging::Signals::Get<Coloring1::PaintingZone::SignalEvents::GameAutomaticEndingSignal>().Dispatch();
    app.robot.StepSeconds(3);
    ASSERT_EQ(SceneManager::GetActiveScene()->Name(), "SubMenu");
    ASSERT_NE(app.Prompt(), nullptr);
    // The list gets true when a prompt opens and false when it goes, so one that is still open
    // leaves a single true.
    EXPECT_EQ(app.showed, std::vector<bool>{true});
    EXPECT_EQ(app.EventCount("Rate-Us.Open"), 1);
    app.Settle();
    EXPECT_FLOAT_EQ(app.Prompt()->_rateUs->transform().LocalScale().x, 1) << "scaled in";

    ASSERT_TRUE(app.robot.TapUi("Panel/Later"));
    app.Settle();
    EXPECT_EQ(app.PromptCount(), 0);
    EXPECT_EQ(app.showed, (std::vector<bool>{true, false}));
    EXPECT_EQ(app.EventCount("Rate-Us.Later"), 1);
    EXPECT_EQ(app.review->requests, 0);

    // Later does not stop it: the mark of a finished page holds for the run.
    app.Open("SubMenu");
    ASSERT_NE(app.Prompt(), nullptr);
    app.Settle();
    ASSERT_TRUE(app.robot.TapUi("Panel/Yes"));
    // The results of these two taps are not checked, because a closing prompt may or may not still
    // be hit. What counts is that neither adds a request or an event.
    app.robot.TapUi("Panel/Yes"); // a double tap while it closes
    app.robot.TapUi("Panel/Later");
    app.Settle();
    EXPECT_EQ(app.review->requests, 1);
    EXPECT_EQ(app.review->launches, 1);
    EXPECT_EQ(app.EventCount("Rate-Us.Yes"), 1);
    EXPECT_EQ(app.EventCount("Rate-Us.Native"), 1);
    EXPECT_EQ(app.EventCount("Rate-Us.Later"), 1) << "the buttons stop answering after the first";
    EXPECT_EQ(app.PromptCount(), 0);

    app.Open("SubMenu");
    EXPECT_EQ(app.Prompt(), nullptr);
    app.Restart();
    // A restart forgets the finished page, so it is marked again. Otherwise the missing mark, and
    // not the stored yes, could be what keeps the prompt away.
    RateUsPrefs::GamePlayed();
    app.Open("SubMenu");
    EXPECT_EQ(app.Prompt(), nullptr) << "the yes holds after a restart";
    EXPECT_TRUE(RateUsPrefs::GetRateYesStatus());
    EXPECT_FALSE(RateUsPrefs::GetReviewYesStatus());

    // A direct request afterwards records the second agreement and asks the store again.
    ::Messaging::Signals::Get<RateUsNativeShowSignal>().Dispatch();
    app.Settle();
    EXPECT_TRUE(RateUsPrefs::GetReviewYesStatus());
    // The fake service keeps its counts across the restart, so this is one request from the prompt
    // plus one from the signal.
    EXPECT_EQ(app.review->requests, 2);
    EXPECT_EQ(app.review->launches, 2);
}

// A sub-menu that does not open the prompt as it starts keeps one built and hidden: it must stay out of the
// way (no key, nothing on screen) until a request shows it, and a request after it has gone builds another.
TEST(RatePrompt, ARequestShowsThePromptTheSubMenuBuiltAhead) {
    Menus app;
    app.Open("SubMenu");
    // PromptCount leaves out the hidden prompt, which is why it is 0 here although one is already
    // built.
    EXPECT_EQ(app.PromptCount(), 0);
    EXPECT_NE(BackKey::Top(), "Rate Us Canvas") << "the hidden prompt holds no key";
    EXPECT_FALSE(app.robot.TapUi("Panel/Later"));

    // The first round shows the prompt built ahead and the second a newly built one; both have to
    // behave alike.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        RequestPrompt();
        app.robot.StepFrames(1);
        ASSERT_NE(app.Prompt(), nullptr);
        EXPECT_EQ(app.PromptCount(), 1);
        // Events add up over the rounds, so the expected count equals the number of the opening.
        EXPECT_EQ(app.EventCount("Rate-Us.Open"), opening);
        app.Settle();
        EXPECT_FLOAT_EQ(app.Prompt()->_rateUs->transform().LocalScale().x, 1) << "scaled in";
        EXPECT_EQ(BackKey::Top(), "Rate Us Canvas");
        ASSERT_TRUE(app.robot.TapUi("Panel/Later"));
        app.Settle();
        EXPECT_EQ(app.PromptCount(), 0);
    }
    EXPECT_EQ(app.showed, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "SubMenu");
}

TEST(RatePrompt, BackKeyAndCloseButtonPostponeAndStayOnTheSubMenu) {
    for (bool backKey : {true, false}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        Menus app;
        RateUsPrefs::GamePlayed();
        app.Open("SubMenu");
        ASSERT_NE(app.Prompt(), nullptr);
        app.Settle();
        EXPECT_EQ(BackKey::Top(), "Rate Us Canvas");
        if (backKey) {
            app.robot.PressBack();
        } else {
            ASSERT_TRUE(app.robot.TapUi("Panel/Close"));
        }
        // If this second press reached the sub-menu it could leave the scene, and if the prompt
        // took it as a new answer there would be two Close events.
        app.robot.PressBack(); // while it closes: still the prompt's key
        app.Settle();
        EXPECT_EQ(app.PromptCount(), 0);
        EXPECT_EQ(app.EventCount("Rate-Us.Close"), 1);
        EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "SubMenu");
        EXPECT_EQ(app.showed, (std::vector<bool>{true, false}));
        EXPECT_EQ(app.review->requests, 0);
        EXPECT_TRUE(RateUsPrefs::CanShowOnStart());

        app.Restart();
        // Read from the stored record after a restart, so a value that lived only in memory would
        // not pass. The default of false makes a missing entry fail as well.
        auto record = Persistence::Prefs::Load(RateUsPrefs::RECORD_ID, "", false);
        EXPECT_TRUE(record.Get<bool>(Constants::rateNo, false)) << "the postponement is stored";
        Engine::Reset();
    }
}

TEST(RatePrompt, OneAtATimeAndNeverOverTheRateDialog) {
    Menus app;
    Spawn();
    RequestPrompt();
    // Both requests arrive before a frame has run, so the second has to be turned down even though
    // the first prompt has had no frame yet.
    RequestPrompt();
    app.robot.StepFrames(2);
    EXPECT_EQ(app.PromptCount(), 1);
    EXPECT_EQ(app.EventCount("Rate-Us.Open"), 1);
    ASSERT_TRUE(app.robot.TapUi("Panel/Later"));
    // A request made during closing is dropped and not kept for later: once all has settled, no
    // prompt is open.
    RequestPrompt(); // while the first scales out
    app.Settle();
    EXPECT_EQ(app.PromptCount(), 0);

    // The dialog needs no texts or callbacks here; it only has to be open when the next request
    // comes.
    ASSERT_NE(RateDialog::Show({}, {}), nullptr);
    LogCapture log;
    RequestPrompt();
    app.robot.StepFrames(2);
    EXPECT_EQ(app.PromptCount(), 0);
    EXPECT_TRUE(log.Contains("The rate prompt stays closed while the rate dialog is open"));
}

TEST(RatePrompt, ASlowStoreStillLaunchesAfterThePromptHasGone) {
    Menus app;
    // Each of the two steps takes 1 second. The test keeps its own shared pointer so that it can
    // read the counters after the prompt has gone.
    auto slow = std::make_shared<SlowReviewService>(1.0);
    ReviewService::SetForTest(slow);
    RateUsPrefs::GamePlayed();
    app.Open("SubMenu");
    app.Settle();
    ASSERT_TRUE(app.robot.TapUi("Panel/Yes"));
    app.Settle();
    EXPECT_EQ(app.PromptCount(), 0);
    // The prompt closes without waiting for the store, so nothing has been launched at this point.
    EXPECT_TRUE(slow->launchedWith.empty());
    app.Open("MainMenu"); // the sub-menu and everything in it are gone too
    // Two seconds cover both waits even if neither had begun to run down. The flow has to live
    // outside the sub-menu's objects, or the scene change would end it before the launch.
    app.robot.StepSeconds(2);
    EXPECT_EQ(slow->requests, 1);
    EXPECT_EQ(slow->launchedWith, std::vector<int>{7});
}

TEST(RatePrompt, StoreFailuresWarnAndKeepTheAgreement) {
    struct Case {
        ReviewErrorCode request, launch;
        // True answers Yes in the prompt, false sends the direct signal. The two routes log a
        // failed request in different words, while a failed launch reads the same on both.
        bool fromPrompt;
        std::string warning; // empty: none
    };
    const Case cases[] = {
        {ReviewErrorCode::ErrorRequestingFlow, ReviewErrorCode::NoError, true,
         "Raview info error: ErrorRequestingFlow"},
        {ReviewErrorCode::ErrorLaunchingFlow, ReviewErrorCode::NoError, true, "Raview info error: ErrorLaunchingFlow"},
        {ReviewErrorCode::PlayStoreNotFound, ReviewErrorCode::NoError, false, "Review info error: PlayStoreNotFound"},
        {ReviewErrorCode::ErrorRequestingFlow, ReviewErrorCode::NoError, false,
         "Review info error: ErrorRequestingFlow"},
        {ReviewErrorCode::NoError, ReviewErrorCode::ErrorLaunchingFlow, true, "LaunchReviewPopup ErrorLaunchingFlow"},
        {ReviewErrorCode::NoError, ReviewErrorCode::PlayStoreNotFound, false, "LaunchReviewPopup PlayStoreNotFound"},
        {ReviewErrorCode::NoError, ReviewErrorCode::ErrorRequestingFlow, true, "LaunchReviewPopup ErrorRequestingFlow"},
        {ReviewErrorCode::NoError, ReviewErrorCode::NoError, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.request) + " / " + EnumName(c.launch) + (c.fromPrompt ? " from the prompt" : ""));
        Menus app;
        // The errors have to be set before the answer, because the service is asked as soon as Yes
        // or the signal arrives.
        app.review->requestError = c.request;
        app.review->launchError = c.launch;
        auto* spawner = Spawn();
        LogCapture log;
        if (c.fromPrompt) {
            spawner->ShowRateUs();
            app.Settle();
            ASSERT_TRUE(app.robot.TapUi("Panel/Yes"));
        } else {
            ::Messaging::Signals::Get<RateUsNativeShowSignal>().Dispatch();
        }
        app.Settle();
        EXPECT_EQ(app.review->requests, 1);
        // A failed request ends the flow, since there is no info to launch with. A request without
        // error leads to one launch, even when that launch then fails.
        EXPECT_EQ(app.review->launches, c.request == ReviewErrorCode::NoError ? 1 : 0);
        int warnings = 0;
        for (const auto& entry : log.Entries()) {
            // Each comparison adds 0 or 1, so this totals the warnings of any text and also
            // catches an extra one that the exact match below would miss.
            warnings += entry.level == LogLevel::Warning;
        }
        EXPECT_EQ(warnings, c.warning.empty() ? 0 : 1);
        if (!c.warning.empty()) {
            EXPECT_EQ(log.Count(c.warning), 1);
        }
        EXPECT_TRUE(RateUsPrefs::GetRateYesStatus()) << "a failure rolls nothing back";
        Engine::Reset();
    }
}

TEST(RatePrompt, AMissingPrefabLogsAndOpensNothing) {
    Menus app;
    // Shows that the prefab is there to begin with, so the failure below comes from the reset and
    // not from a wrong name.
    EXPECT_TRUE(Resources::LoadPrefab(RateUsInstantiater::PREFAB)) << "the app registers the prompt";

    Resources::Reset();
    RateUsPrefs::GamePlayed();
    LogCapture log;
    // Created after the reset, so it cannot hold a prompt built ahead while the prefab was still
    // registered.
    auto* instantiater = Spawn();
    instantiater->ShowRateUs();
    app.robot.StepFrames(2);
    EXPECT_EQ(instantiater->Prompt(), nullptr);
    EXPECT_EQ(app.PromptCount(), 0);
    EXPECT_TRUE(log.Contains("Resource not found: prefab 'Rate Us Canvas'"));
    // An opening that fails must not be announced, or listeners would wait for a close that does
    // not come.
    EXPECT_TRUE(app.showed.empty());
}
