/*
 * Drives the number gate from request to close: a signal carries the action to the spawner, the
 * spawner opens a gate, and taps on its keys or the back key end it. The fixture counts how often
 * the action runs, and a close counter beside it shows that the gate reports its end once, passed
 * or not. The digits differ from gate to gate, so the tests read them from the open gate and work
 * out right and wrong taps from there. Several tests reset the engine for each case, which must
 * happen before the fixture is built.
 */
#include "ParentalGateTestSupport.h"

#include "parental/ParentalGateCreator.h"
#include "parental/ParentalGateInstantiaters.h"
#include "parental/ParentalGatePrefabs.h"
#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"

#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/device/localization/Localization.h"
#include "platform/input/BackKey.h"
#include "platform/render/Screen.h"
#include "platform/testing/Robot.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

using namespace Platform;
using Coloring1::Menu::ParentalGate::ParentalGateCreator;
using Coloring1::Menu::ParentalGate::ParentalGateInstantiaters;
namespace GateSignals = Coloring1::Menu::ParentalGate::SignalEvents;

namespace {

struct GateFixture {
    explicit GateFixture(int width = 640, int height = 360) : robot(width, height) {
        Localization::SetCurrentLanguage("en");
        Coloring1::Parental::RegisterParentalGatePrefabs();
        // Made after the prefabs are registered, as it creates its gates from them. It has to
        // exist before the first signal, or nobody would take the request.
        spawner = SceneObject::Create("Spawner")->AddComponent<ParentalGateInstantiaters>();
    }
    // Returns whatever gate is open after one frame, so a request that was dropped yields the
    // earlier gate. The action adds to runs only when its gate is passed.
    ParentalGateCreator* Open() {
        ::Messaging::Signals::Get<GateSignals::ActivateParentalGateSignal>().Dispatch([this] { ++runs; });
        robot.StepFrames(1);
        return spawner->Gate();
    }
    // Taps the key of `digit` as a finger would.
    void TapKey(int digit) { ASSERT_TRUE(robot.TapUi("Panel/Key " + std::to_string(digit))) << digit; }
    // Steps a frame before looking, so that a gate closed by the last tap has time to go.
    bool GateGone() {
        robot.StepFrames(1);
        return spawner->Gate() == nullptr;
    }

    Testing::Robot robot;
    ParentalGateInstantiaters* spawner = nullptr;
    int runs = 0;
};

} // namespace

TEST(NumberGate, AsksForThreeDifferentDigitsAsWordsOfTheCurrentLanguage) {
    GateFixture fixture;
    // One draw could miss a repeated or out-of-range digit by luck; twenty make that unlikely.
    for (int draw = 0; draw < 20; ++draw) {
        auto* gate = fixture.Open();
        ASSERT_NE(gate, nullptr);
        auto numbers = gate->NumbersToCheck();
        ASSERT_EQ(numbers.size(), 3u);
        EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), 3u);
        for (int n : numbers) {
            EXPECT_TRUE(n >= 1 && n <= 9) << n;
        }
        // Built from the digits in the order they are asked, so it fits any draw. For 4, 7, 2 it
        // is the words for four, seven and two with commas between.
        std::string expected = Localization::Get("number." + std::to_string(numbers[0])) + ", " +
                               Localization::Get("number." + std::to_string(numbers[1])) + ", " +
                               Localization::Get("number." + std::to_string(numbers[2]));
        EXPECT_EQ(gate->_text->text(), expected);
        // Needed before the next draw: a request made while a gate is open is dropped, and the
        // loop would check the same gate again.
        gate->Cancel();
        fixture.robot.StepFrames(1);
    }

    Localization::SetCurrentLanguage("de");
    auto* gate = fixture.Open();
    std::string first = Localization::Get("number." + std::to_string(gate->NumbersToCheck()[0]));
    const char* german[] = {"eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun"};
    // The list starts at zero and the digits at one, so 5 is found at index 4, "fünf".
    EXPECT_EQ(first, german[gate->NumbersToCheck()[0] - 1]);
    // rfind from position 0 can match at the start alone, so this asks whether the text begins
    // with the word.
    EXPECT_EQ(gate->_text->text().rfind(first, 0), 0u) << gate->_text->text();
}

TEST(NumberGate, TapsDecideWhetherTheActionRuns) {
    // R: the next digit asked for; W: a digit not asked for; A: the digit accepted last, again.
    struct Case {
        const char* taps;
        bool passes;
    };
    // A gate forgives one mistake and closes at the second. In "RRWR" the single mistake costs
    // nothing, and in "RRAA" two repeats end it although one digit was missing. "RAW" shows that a
    // repeat and a wrong digit count alike.
    const Case cases[] = {
        {"RRR", true}, {"RRWR", true}, {"WRRR", true}, {"WW", false}, {"RWW", false}, {"RAW", false}, {"RRAA", false},
    };
    for (const auto& c : cases) {
        Engine::Reset();
        GateFixture fixture;
        ParentalTest::CloseCounter closes;
        auto* gate = fixture.Open();
        ASSERT_NE(gate, nullptr);
        // A copy, because accepted digits leave the gate's list while the taps below still need
        // them.
        auto asked = gate->NumbersToCheck();
        int wrong = 1;
        while (std::find(asked.begin(), asked.end(), wrong) != asked.end()) {
            ++wrong;
        }
        std::size_t next = 0;
        for (const char* t = c.taps; *t; ++t) {
            // An A takes the digit before next, so it needs an R ahead of it, and a row may hold
            // three R at most. If 4, 7, 2 are asked, "RAW" taps 4, 4, 1.
            int digit = *t == 'R' ? asked[next++] : *t == 'W' ? wrong : asked[next - 1];
            fixture.TapKey(digit);
        }
        EXPECT_EQ(fixture.runs, c.passes ? 1 : 0) << c.taps;
        EXPECT_TRUE(fixture.GateGone()) << c.taps << ": the gate closes either way";
        EXPECT_EQ(closes.count, 1) << c.taps;
        // The gate must give up its place on the back key stack when it closes, or the key would
        // go on reaching a gate that is gone.
        EXPECT_EQ(BackKey::Depth(), 0u) << c.taps;
    }
}

TEST(NumberGate, AcceptedDigitsShowTheirTicksAndAMistakeKeepsThem) {
    GateFixture fixture;
    auto* gate = fixture.Open();
    auto asked = gate->NumbersToCheck();
    fixture.TapKey(asked[0]);
    // The ticks are stored by digit, not by the order asked: digit 7 has index 6.
    EXPECT_TRUE(gate->_images[static_cast<std::size_t>(asked[0] - 1)]->enabled());
    EXPECT_FALSE(gate->_images[static_cast<std::size_t>(asked[1] - 1)]->enabled());
    fixture.TapKey(asked[0]);
    // The repeat uses up one of two mistakes but does not put the digit back on the list, so two
    // are still asked for.
    EXPECT_EQ(gate->MistakesLeft(), 1);
    EXPECT_EQ(gate->NumbersToCheck().size(), 2u);
    EXPECT_TRUE(gate->_images[static_cast<std::size_t>(asked[0] - 1)]->enabled());
}

TEST(NumberGate, CloseButtonAndBackKeyCloseItAsNotPassed) {
    for (bool useBack : {false, true}) {
        Engine::Reset();
        GateFixture fixture;
        ParentalTest::CloseCounter closes;
        bool screenHeardBack = false;
        // Pushed before the gate opens, so the gate's own entry lies above it. The returned handle
        // is kept to the end because the last check expects this entry on top again.
        auto screen = BackKey::Push("Screen", [&] { screenHeardBack = true; });
        ASSERT_NE(fixture.Open(), nullptr);
        if (useBack) {
            fixture.robot.PressBack();
        } else {
            ASSERT_TRUE(fixture.robot.TapUi("Panel/Close"));
        }
        EXPECT_TRUE(fixture.GateGone());
        EXPECT_EQ(fixture.runs, 0);
        EXPECT_EQ(closes.count, 1);
        EXPECT_FALSE(screenHeardBack) << "the gate holds the key while it is open";
        EXPECT_EQ(BackKey::Top(), "Screen");
    }
}

TEST(NumberGate, AShortWordListKeepsTheGateShutAndDropsTheRequest) {
    GateFixture fixture;
    ParentalTest::LogCatcher log;
    ParentalTest::CloseCounter closes;
    // Created without the spawner, so that the word list can be cut down before Init reads it.
    auto* gate = Instantiate<ParentalGateCreator>(Resources::LoadPrefab(ParentalGateInstantiaters::HORIZONTAL));
    ASSERT_NE(gate, nullptr);
    gate->_numbers.resize(8);
    int runs = 0;
    gate->Init([&] { ++runs; });
    EXPECT_FALSE(gate->IsOpen());
    EXPECT_TRUE(gate->NumbersToCheck().empty());
    EXPECT_TRUE(log.Has("8 number words instead of 9"));
    // The digits go straight to the handler, past the screen, and cover every key. With nothing
    // asked for, none of them may count as passing.
    for (int digit = 1; digit <= 9; ++digit) {
        gate->OnNumberTapped(digit);
    }
    EXPECT_EQ(runs, 0);
    // A gate that never opened still reports its close, so whoever waits for the end is not left
    // waiting.
    EXPECT_EQ(closes.count, 1);
}

TEST(NumberGate, OneGateAtATimeAndThePortraitScreenGetsThePad) {
    GateFixture fixture(360, 640);
    ASSERT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    auto* gate = fixture.Open();
    ASSERT_NE(gate, nullptr);
    // The name need only begin with the prefab's, which leaves room for an ending added to the
    // copy.
    EXPECT_EQ(gate->sceneObject().Name().find(ParentalGateInstantiaters::VERTICAL), 0u) << gate->sceneObject().Name();
    EXPECT_EQ(fixture.Open(), gate) << "a second request while one is open is dropped";
    auto asked = gate->NumbersToCheck();
    for (int digit : asked) {
        fixture.TapKey(digit);
    }
    // Two requests were sent with the same action, so a single run shows that the second was
    // dropped and not queued.
    EXPECT_EQ(fixture.runs, 1);
}
