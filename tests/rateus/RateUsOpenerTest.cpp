/*
 * Checks how the stored number FirstGame drives the rate dialog: the end of a page moves it from 0
 * to 1, and a main menu opened at 1 shows the dialog and moves it to 2. The tests store or reach a
 * value, open the menu through Menus, answer the dialog as a player would, and read the result
 * from the dialog state, the log, the events and the preferences. The value has to be in place
 * before the menu opens, because the menu's start decides on it. Loops build a fresh Menus for
 * each case and end it with Engine::Reset, so that no case sees the state of the one before.
 */
#include "RateUsTestSupport.h"

#include "rateus/FirstGameMarker.h"
#include "rateus/RateUsOpener.h"

#include "platform/core/EnumName.h"
#include "platform/core/Log.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/device/RateDialog.h"
#include "platform/device/UrlOpener.h"
#include "platform/input/BackKey.h"
#include "platform/input/Input.h"

#include <SDL.h>

using namespace RateUsTesting;
using Coloring1::PaintingZone::SignalEvents::GameAutomaticEndingSignal;
using Coloring1::RateUs::FirstGameMarker;
using Coloring1::RateUs::RateUsOpener;

namespace {

constexpr const char* FIRST_GAME = "FirstGame";

// Announces the end of a page without painting one. The callers read the stored number straight
// afterwards, with no frame between, so the listener has to act within the dispatch.
void EndPage() {
    ::Messaging::Signals::Get<GameAutomaticEndingSignal>().Dispatch();
}

} // namespace

TEST(RateDialogOpener, OpensOnceAtTheMainMenuAfterTheFirstFinishedPage) {
    struct Case {
        int stored;
        bool opens;
        int after;
    };
    // Only exactly 1 opens the dialog. The 5 shows that the test is for equality and not for "at
    // least 1", and that a number which opens nothing is left as it was.
    for (const Case& c : {Case{0, false, 0}, Case{2, false, 2}, Case{1, true, 2}, Case{5, false, 5}}) {
        SCOPED_TRACE("FirstGame " + std::to_string(c.stored));
        Menus app;
        PlayerPrefs::SetInt(FIRST_GAME, c.stored);
        // Capturing starts before the menu opens, because the line is logged while it opens.
        LogCapture log;
        app.Open("MainMenu");
        EXPECT_EQ(RateDialog::IsOpen(), c.opens);
        EXPECT_EQ(log.Count("This is not loading after first game"), c.opens ? 0 : 1);
        EXPECT_EQ(PlayerPrefs::GetInt(FIRST_GAME), c.after);
        Engine::Reset();
    }
}

TEST(RateDialogOpener, TheFirstPageEndingCountsOnceAndNoLater) {
    Menus app;
    auto* marker = SceneObject::Create("Painting Zone")->AddComponent<FirstGameMarker>();
    EndPage();
    EXPECT_EQ(PlayerPrefs::GetInt(FIRST_GAME), 1);
    EndPage();
    EXPECT_EQ(PlayerPrefs::GetInt(FIRST_GAME), 1) << "only while it is 0";

    // Written through, so a restart finds it; the next main menu shows the dialog and moves on to 2.
    app.Restart();
    EXPECT_EQ(PlayerPrefs::GetInt(FIRST_GAME), 1);
    app.Open("MainMenu");
    EXPECT_TRUE(RateDialog::IsOpen());
    EXPECT_EQ(PlayerPrefs::GetInt(FIRST_GAME), 2);
    // With 2 stored, another page ending changes nothing, so the dialog is not earned a second
    // time.
    marker = SceneObject::Create("Painting Zone")->AddComponent<FirstGameMarker>();
    EndPage();
    EXPECT_EQ(PlayerPrefs::GetInt(FIRST_GAME), 2);
    Destroy(marker);
}

TEST(RateDialogOpener, EachAnswerHasItsEventAndLineAndBackClosesOnlyTheDialog) {
    struct Case {
        const char* button; // nullptr: the back key
        const char* event;
        const char* line;
    };
    const Case cases[] = {
        {"Rate Button", "Rate - button pressed", "Rate Button pressed"},
        {"Later Button", "Rate - remind later button pressed", "Remind Button pressed"},
        {"Decline Button", "Rate declined button pressed", "Declined Button pressed"},
        {nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button ? c.button : "back key");
        Menus app;
        Coloring1::Common::Constants::appLinkiOS = "https://store.example/crayon-garden";
        std::vector<std::string> opened;
        // The handler holds a reference to this iteration's `opened`, so it has to be removed
        // before the iteration ends. It returns true to report the link as opened.
        UrlOpener::SetHandlerForTest([&](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        PlayerPrefs::SetInt(FIRST_GAME, 1);
        app.Open("MainMenu");
        ASSERT_TRUE(RateDialog::IsOpen());
        EXPECT_TRUE(app.robot.FindVisibleText("How about a rating on the Google Play, then?"));
        // Started only once the dialog is open, so the counts below cover the answer and not the
        // opening of the menu.
        LogCapture log;
        if (c.button) {
            ASSERT_TRUE(app.robot.TapUi(std::string("Rate Dialog/Panel/") + c.button));
        } else {
            app.robot.PressBack();
        }
        app.robot.StepFrames(2);
        EXPECT_FALSE(RateDialog::IsOpen());
        // The back key must be used up by the dialog. Had the menu seen it as well, the app would
        // be quitting here.
        EXPECT_FALSE(Engine::QuitRequested());
        EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "MainMenu");
        auto events = app.Events();
        for (const auto* name :
             {"Rate - button pressed", "Rate - remind later button pressed", "Rate declined button pressed"}) {
            // The null check comes first because a std::string must not be built from nullptr,
            // which the back key case holds. In that case every expected count is 0.
            bool expected = c.event && std::string(c.event) == name;
            EXPECT_EQ(std::count(events.begin(), events.end(), name), expected ? 1 : 0) << name;
        }
        for (const auto* line : {"Rate Button pressed", "Remind Button pressed", "Declined Button pressed"}) {
            bool expected = c.line && std::string(c.line) == line;
            EXPECT_EQ(log.Count(line), expected ? 1 : 0) << line;
        }
        // Only the rate button may open a link; the other three answers leave the list empty.
        EXPECT_EQ(opened.size(), c.button && std::string(c.button) == "Rate Button" ? 1u : 0u);
        if (!opened.empty()) {
            EXPECT_EQ(opened[0], "https://store.example/crayon-garden");
        }

        // The menu goes on: Escape now leaves the app, as on the menu alone.
        app.robot.PressBack();
        EXPECT_TRUE(Engine::QuitRequested());
        UrlOpener::SetHandlerForTest(nullptr);
        // The link is a global that Engine::Reset is not relied on to clear, so it is emptied by
        // hand.
        Coloring1::Common::Constants::appLinkiOS.clear();
        Engine::Reset();
    }
}

TEST(RateDialogOpener, TheMenuKeysWaitWhileTheDialogIsOpen) {
    Menus app;
    PlayerPrefs::SetInt(FIRST_GAME, 1);
    app.Open("MainMenu");
    app.robot.StepSeconds(2); // the menu's start effect is over
    ASSERT_TRUE(RateDialog::IsOpen());
    // Right could move the menu's selection and Enter could open what is selected, so together
    // they would leave the main menu if the keys got through.
    for (SDL_Keycode key : {SDLK_RIGHT, SDLK_RETURN}) {
        SDL_Event press{};
        press.type = SDL_KEYDOWN;
        press.key.keysym.sym = key;
        Input::Feed(press);
        press.type = SDL_KEYUP;
        // The release follows a frame after the press, so the key is seen held for one frame. The
        // second after it gives a scene change time to show.
        app.robot.StepFrames(1);
        Input::Feed(press);
        app.robot.StepSeconds(1);
    }
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "MainMenu") << "Enter behind the dialog opened a category";
    EXPECT_TRUE(RateDialog::IsOpen());
}

TEST(RateDialogOpener, TheDialogSpeaksTheCurrentLanguage) {
    Menus app;
    Localization::SetCurrentLanguage("ru");
    auto text = RateUsOpener::DialogText();
    EXPECT_EQ(text.title, "Нравится Crayon Garden?");
    EXPECT_EQ(text.decline, "Нет, спасибо");
    // Changing the language between two calls shows that the text is looked up on each call and
    // not kept from the first.
    Localization::SetCurrentLanguage("en");
    text = RateUsOpener::DialogText();
    // The English texts have to equal the struct's own defaults, so a change to one side needs the
    // same change on the other.
    Platform::RateDialogText defaults;
    EXPECT_EQ(text.title, defaults.title);
    EXPECT_EQ(text.message, defaults.message);
    EXPECT_EQ(text.rate, defaults.rate);
    EXPECT_EQ(text.later, defaults.later);
    EXPECT_EQ(text.decline, defaults.decline);
}
