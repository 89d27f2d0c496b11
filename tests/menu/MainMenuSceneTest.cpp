// The main menu scene as a child uses it: the start effect under the touch blocker, flings, steps, the
// desktop's wheel and keys, and a choice that opens the sub-menu of the tapped category.

#include "app/BuildList.h"
#include "menu/MainMenu/MainMenuImageTouchSwitcher.h"
#include "menu/MainMenu/Scroll/ScrollComponentClickHandler.h"
#include "menu/MainMenu/Scroll/ScrollComponentState.h"
#include "menu/MainMenu/Scroll/ScrollList.h"
#include "notify/LoggerFactory.h"
#include "shell/SceneFlow/CategoryData.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/device/AnalyticsClient.h"
#include "platform/input/Input.h"
#include "platform/testing/Robot.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Platform;
using Coloring1::Menu::CategoryData;
using Coloring1::Menu::CategoryType;
using Coloring1::Menu::MainMenu::MainMenuImageTouchSwitcher;
using Coloring1::Menu::MainMenu::Scroll::ScrollComponentClickHandler;
using Coloring1::Menu::MainMenu::Scroll::ScrollComponentState;
using Coloring1::Menu::MainMenu::Scroll::ScrollList;

namespace {

// Loads the real menu scene anew for each test and drives it through the robot's touches and raw
// SDL events. The helpers read the result from the live scene and from the silent mixer's record
// of played clips.
class MainMenuScene : public testing::Test {
protected:
    // The category is set before the scene loads, since it decides which card starts in the
    // middle. The silent mixer also comes first, so that it records whatever the scene plays.
    void SetUp() override {
        AnalyticsClient::ResetForTest();
        Corvelle::Utils::LogUtils::LoggerFactory::ResetForTest();
        CategoryData::categoryType = CategoryType::Animals;
        AudioMixer::Init(AudioMode::Silent);
        App::RegisterScenes();
        SceneManager::LoadScene("MainMenu");
        robot.StepFrames(1);
    }
    // Both hold static state that outlives the fixture, so they are cleared after the test as well
    // as before it.
    void TearDown() override {
        AnalyticsClient::ResetForTest();
        Corvelle::Utils::LogUtils::LoggerFactory::ResetForTest();
    }

    // Looked up on each call, because loading a scene again replaces its objects. The menu has to
    // be the loaded scene: the result is dereferenced without a check.
    static MainMenuImageTouchSwitcher& Blocker() { return *FindObjectOfType<MainMenuImageTouchSwitcher>(); }
    static ScrollList& List() { return *FindObjectOfType<ScrollList>(); }
    // Gives "(none)" while the ring is between places, so a test can tell a moving ring from one
    // at rest.
    static std::string MiddleCard() {
        for (const auto& card : List()._components) {
            if (std::abs(card->Position()) < 0.01f) {
                return card->sceneObject().Name();
            }
        }
        return "(none)";
    }
    static int Played(const std::string& part) {
        const auto& played = AudioMixer::Silent()->Played();
        // Matches a part of the clip's name, so a folder in front of it does not matter.
        return static_cast<int>(std::count_if(played.begin(), played.end(), [&](const auto& record) {
            return record.clip.find(part) != std::string::npos;
        }));
    }
    // Press and release get a frame each, so one key costs two frames of the scene's time.
    void Key(SDL_Keycode key) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = key;
            Input::Feed(e);
            robot.StepFrames(1);
        }
    }
    void Wheel(int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        e.wheel.preciseY = static_cast<float>(y);
        Input::Feed(e);
        robot.StepFrames(1);
    }

    // Built with the fixture, before SetUp runs, so it is there when the scene loads.
    Testing::Robot robot{960, 540};
    // Screen points of the middle card and the right one.
    static constexpr Vector2 RIGHT{930, 225};
    // Half of the 960 wide window, where the card at position 0 stands.
    static constexpr Vector2 MIDDLE{480, 225};
};

} // namespace

TEST_F(MainMenuScene, StartsBlockedUntilTheCardsHaveFlownInThenStepsAndChoosesByTouch) {
    EXPECT_TRUE(Blocker().IsBlocking());
    robot.Tap(RIGHT);
    // The effect still runs 0.3 s after this tap and is over half a second later. The same tap is
    // then repeated, which shows that only the blocker held the first one back.
    robot.StepSeconds(0.3);
    EXPECT_TRUE(Blocker().IsBlocking());
    EXPECT_EQ(MiddleCard(), "Card Animals") << "a tap during the start effect reaches nothing";
    robot.StepSeconds(0.5);
    EXPECT_FALSE(Blocker().IsBlocking());

    robot.Tap(RIGHT);
    robot.StepSeconds(1);
    EXPECT_EQ(MiddleCard(), "Card Dinosaurs");
    EXPECT_EQ(Played("swipe"), 1);

    // Empty until the event is heard. An empty optional equals no category, so the check below
    // also fails if the event never comes.
    std::optional<CategoryType> seen;
    auto early = ScrollComponentClickHandler::OnSceneTransition.Connect([&] { seen = CategoryData::categoryType; });
    robot.Tap(MIDDLE);
    EXPECT_EQ(seen, CategoryType::Dinosaurs) << "the category is set before the transition is announced";
    EXPECT_EQ(Played("choice"), 1);
    EXPECT_TRUE(Blocker().IsBlocking()) << "nothing can be touched during the exit";
    EXPECT_NE(AnalyticsClient::Instance().NextBatchBody().find("\"Dinosaurs content\""), std::string::npos);
    // The exit effect is still running after 0.3 s; 1.8 s after the choice the sub-menu has
    // replaced the menu.
    robot.StepSeconds(0.3);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "MainMenu") << "the sub-menu waits for the exit effect";
    robot.StepSeconds(1.5);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "SubMenu");
}

TEST_F(MainMenuScene, AFlingGlidesAndAlwaysComesToRestWithACardInTheMiddle) {
    robot.StepSeconds(0.8);
    // The finger covers 350 of the 960 pixels, well beyond an eighth of the width (120), so this
    // is a fast release. Its last movement of 100 is what the glide carries on.
    robot.Drag({{700, 225}, {625, 225}, {550, 225}, {450, 225}, {350, 225}});
    robot.StepFrames(3);
    EXPECT_NE(MiddleCard(), "Card Animals");
    // Long enough for the glide and the centring after it, so a card has to be exactly in the
    // middle again.
    robot.StepSeconds(2);
    std::string middle = MiddleCard();
    EXPECT_NE(middle, "(none)");
    EXPECT_NE(middle, "Card Animals") << "a long fling goes past the next card";
    EXPECT_EQ(Played("choice"), 0) << "a drag that starts on a card does not choose it";
}

TEST_F(MainMenuScene, WheelAndArrowKeysStepLikeASideCardAndEnterChooses) {
    Key(SDLK_RIGHT);
    // With the two frames of the key press this is still within the start effect. The 0.8 s that
    // follow bring it to its end.
    robot.StepSeconds(0.1);
    EXPECT_EQ(MiddleCard(), "Card Animals") << "keys wait for the start effect too";
    robot.StepSeconds(0.8);

    Key(SDLK_RIGHT);
    robot.StepSeconds(1);
    EXPECT_EQ(MiddleCard(), "Card Dinosaurs");
    // A positive wheel step goes back the way the right arrow came, from Dinosaurs to Animals.
    Wheel(1);
    robot.StepSeconds(1);
    EXPECT_EQ(MiddleCard(), "Card Animals");
    // Another step back from Animals goes round the ring to WaterColoring.
    Key(SDLK_LEFT);
    robot.StepSeconds(1);
    EXPECT_EQ(MiddleCard(), "Card WaterColoring");
    Key(SDLK_RETURN);
    // The category is already set when the key's two frames are over; the scene changes only after
    // the exit effect.
    EXPECT_EQ(CategoryData::categoryType, CategoryType::WaterColoring);
    robot.StepSeconds(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "SubMenu");
}

TEST_F(MainMenuScene, BackFromTheSubMenuTheLastCategoryStandsInTheMiddle) {
    // Sets what an earlier choice would have left behind and loads the menu directly, without
    // visiting the sub-menu.
    CategoryData::categoryType = CategoryType::Numbers;
    SceneManager::LoadScene("MainMenu");
    robot.StepFrames(2);
    EXPECT_EQ(MiddleCard(), "Card Numbers");
    // Bringing another category to the middle must not lose or repeat a card.
    EXPECT_EQ(List()._components.size(), 11u);
}
