// The main menu's road to the parental zone, tapped as a parent would.

#include "ParentalGateTestSupport.h"

#include "app/BuildList.h"
#include "parental/ParentalGate.h"
#include "parental/ParentalGateCreator.h"
#include "shell/SceneFlow/CategoryData.h"

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/device/localization/Localization.h"
#include "platform/testing/Robot.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <vector>

using namespace Platform;
using Coloring1::Menu::ParentalGate::ParentalGateCreator;

namespace {

// Looks at the root objects of the loaded scenes and the persistent one, and takes a gate only if
// its root is active. A gate that was switched off but still exists is not counted as open.
std::vector<ParentalGateCreator*> Gates() {
    std::vector<ParentalGateCreator*> gates;
    for (auto* scene : SceneManager::LoadedScenesAndPersistent()) {
        for (auto* root : scene->RootObjects()) {
            if (auto* gate = root->GetComponent<ParentalGateCreator>(); gate && root->ActiveSelf()) {
                gates.push_back(gate);
            }
        }
    }
    return gates;
}

int OpenGates() {
    return static_cast<int>(Gates().size());
}

struct MenuFixture {
    MenuFixture() : robot(640, 360) {
        // The moment lies in the middle of the year, so no time zone can move it into another one.
        // The typed years then keep their meaning: someone born in 1980 is 43 or 44, someone born
        // in 2020 is 3 or 4.
        Clock::SetForTest(std::chrono::system_clock::time_point(std::chrono::seconds(1719835200))); // 2024
        Localization::SetCurrentLanguage("en");
        Coloring1::Menu::CategoryData::categoryType = Coloring1::Menu::CategoryType::Animals;
        App::RegisterScenes();
        SceneManager::LoadScene("MainMenu");
        robot.StepSeconds(1.0); // the start effect
    }
    // The test clock is global and would otherwise stay in force for the tests that follow.
    ~MenuFixture() { Clock::ClearForTest(); }
    std::string Scene() const { return SceneManager::GetActiveScene()->Name(); }
    Testing::Robot robot;
};

} // namespace

TEST(MainMenuGate, TheParentsButtonOpensOneGateAndBackClosesItWithoutQuitting) {
    MenuFixture menu;
    ParentalTest::CloseCounter closes;
    ASSERT_TRUE(menu.robot.TapUi("Parents Button"));
    EXPECT_EQ(OpenGates(), 1);
    // The tap succeeds as long as the button has a place on screen, whatever lies above it.
    // Whether the button got the touch shows in the number of gates.
    ASSERT_TRUE(menu.robot.TapUi("Parents Button")) << "the button is still on screen, under the backdrop";
    EXPECT_EQ(OpenGates(), 1) << "the backdrop takes the second tap";
    menu.robot.PressBack();
    menu.robot.StepFrames(1);
    EXPECT_EQ(OpenGates(), 0);
    EXPECT_EQ(closes.count, 1);
    EXPECT_FALSE(Engine::QuitRequested());
    EXPECT_EQ(menu.Scene(), "MainMenu");
}

TEST(MainMenuGate, APassedNumberGateLeadsToTheZone) {
    MenuFixture menu;
    ASSERT_TRUE(menu.robot.TapUi("Parents Button"));
    auto gates = Gates();
    ASSERT_EQ(gates.size(), 1u);
    // Loops over a copy, because an accepted digit leaves the gate's own list and the loop would
    // otherwise run over a changing deque.
    for (int digit : std::deque<int>(gates[0]->NumbersToCheck())) {
        ASSERT_TRUE(menu.robot.TapUi("Panel/Key " + std::to_string(digit)));
    }
    menu.robot.StepSeconds(2.5);
    EXPECT_EQ(menu.Scene(), "ParentalZone version 2");
}

TEST(MainMenuGate, TheYearGateInsteadLeadsToTheZoneAndNoCardTapRacesIt) {
    MenuFixture menu;
    ASSERT_TRUE(menu.robot.TapUi("Parents Button"));
    ASSERT_TRUE(menu.robot.TapUi("Year Instead"));
    menu.robot.StepFrames(1);
    EXPECT_EQ(OpenGates(), 0) << "the number gate closed as not passed";
    menu.robot.StepSeconds(0.5);
    for (const char* digit : {"1", "9", "8", "0"}) {
        ASSERT_TRUE(menu.robot.TapUi(std::string("Year Panel/Key ") + digit)) << digit;
    }
    // The panel is out before the zone loads; a card tapped then must not be chosen.
    auto* yearGate = FindObjectOfType<Coloring1::Parental::ParentalGate>();
    ASSERT_NE(yearGate, nullptr);
    // Read from the gate itself, so the steps below follow its timing if that is changed.
    const float slide = yearGate->_duration, delay = yearGate->_delay;
    // The test stops 0.02 s after the slide, which leaves at least 0.06 s for the frames of the
    // tap before the zone loads.
    ASSERT_LT(slide + 0.08, delay) << "the test needs the gap between slide and load";
    menu.robot.StepSeconds(slide + 0.02);
    EXPECT_TRUE(yearGate->_background->raycastTarget());
    // The fixture starts with Animals, so choosing the Animals card would leave no trace. With
    // Robots set first, a card that took the tap would change the value.
    Coloring1::Menu::CategoryData::categoryType = Coloring1::Menu::CategoryType::Robots;
    menu.robot.Tap({320, 180}); // the middle card (Animals)
    EXPECT_EQ(Coloring1::Menu::CategoryData::categoryType, Coloring1::Menu::CategoryType::Robots);
    EXPECT_EQ(menu.Scene(), "MainMenu");
    // Together with the earlier step this reaches at least 0.12 s past the delay, so the load has
    // happened. The year gate leads to "ParentalZone", the number gate to "ParentalZone version
    // 2".
    menu.robot.StepSeconds(delay - slide + 0.1);
    EXPECT_EQ(menu.Scene(), "ParentalZone");
}

TEST(MainMenuGate, AWrongYearLeavesTheMenuUsable) {
    MenuFixture menu;
    ASSERT_TRUE(menu.robot.TapUi("Parents Button"));
    ASSERT_TRUE(menu.robot.TapUi("Year Instead"));
    menu.robot.StepSeconds(0.6);
    for (const char* digit : {"2", "0", "2", "0"}) {
        ASSERT_TRUE(menu.robot.TapUi(std::string("Year Panel/Key ") + digit)) << digit;
    }
    // Time for the refused gate to go away; the next tap reaches the button only if its background
    // no longer takes touches.
    menu.robot.StepSeconds(1.5);
    EXPECT_EQ(menu.Scene(), "MainMenu");
    ASSERT_TRUE(menu.robot.TapUi("Parents Button")) << "touches reach the menu again";
    EXPECT_EQ(OpenGates(), 1);
}
