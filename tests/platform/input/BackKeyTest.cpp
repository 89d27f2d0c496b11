/*
 * Checks who hears the back key, first on the bare stack of handles and then through components
 * and real key events. Pushing returns a handle that owns the place in the stack; popping,
 * overwriting or destroying it gives the place up. A press reaches the top entry alone, and each
 * handler adds a letter to a string, so the string shows both who was called and in what order.
 */
#include "platform/input/BackKey.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/BackKeyHandler.h"
#include "platform/input/Input.h"
#include "platform/testing/Robot.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

using namespace Platform;
using Platform::Testing::Robot;

TEST(BackKey, OnlyTheLastPushedHearsItAndPoppingHandsItBackWhereverItWas) {
    std::string heard;
    auto screen = BackKey::Push("screen", [&] { heard += "S"; });
    auto dialog = BackKey::Push("dialog", [&] { heard += "D"; });
    auto gate = BackKey::Push("gate", [&] { heard += "G"; });
    EXPECT_TRUE(BackKey::Press());
    EXPECT_EQ(heard, "G");

    dialog.Pop(); // from the middle: the gate still holds the key
    EXPECT_TRUE(BackKey::Press());
    // With the dialog already gone from the middle, the next press falls through to the screen,
    // which makes "GGS".
    gate = {}; // assigned over: popped
    EXPECT_TRUE(BackKey::Press());
    EXPECT_EQ(heard, "GGS");

    BackKey::Handle moved = std::move(screen);
    EXPECT_FALSE(screen.IsPushed());
    // The inner block then destroys the new owner, and that alone must empty the stack.
    EXPECT_EQ(BackKey::Top(), "screen") << "a moved handle keeps its place";
    { BackKey::Handle gone = std::move(moved); }
    EXPECT_EQ(BackKey::Depth(), 0u);
    EXPECT_FALSE(BackKey::Press()) << "with nobody holding it the key does nothing";
    EXPECT_EQ(heard, "GGS");
}

TEST(BackKey, AHandlerMayPopItselfAndPushAnotherWhileItRuns) {
    std::string heard;
    // Both handles are declared ahead of the push because the handler captures them by reference
    // and changes them while it runs.
    BackKey::Handle next;
    BackKey::Handle first;
    first = BackKey::Push("first", [&] {
        heard += "1";
        first.Pop();
        next = BackKey::Push("second", [&] { heard += "2"; });
        heard += "!"; // still running: the popped handler stays alive until it returns
    });
    // The first press must not go on to the handler pushed during it; "2" comes with the second
    // press.
    BackKey::Press();
    BackKey::Press();
    EXPECT_EQ(heard, "1!2");
}

TEST(BackKey, EscapeGoesOncePerPressToTheEnabledHandlerOnTop) {
    Robot robot(200, 100);
    std::string heard;
    auto* screen = SceneObject::Create("Screen")->AddComponent<BackKeyHandler>();
    screen->onBack = [&] { heard += "S"; };
    auto* popup = SceneObject::Create("Popup");
    popup->AddComponent<BackKeyHandler>()->onBack = [&] { heard += "P"; };

    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_ESCAPE;
    SDL_Event repeat = down;
    repeat.key.repeat = 1;
    Input::Feed(down);
    Input::Feed(repeat);
    robot.StepFrames(1);
    EXPECT_EQ(heard, "P") << "a held key repeats nothing";

    // The letters after the first P: hidden popup gives S, shown again it takes the key back for
    // P, destroyed it leaves S.
    popup->SetActive(false);
    robot.PressBack();
    popup->SetActive(true);
    robot.PressBack();
    Destroy(popup);
    robot.StepFrames(1);
    robot.PressBack();
    EXPECT_EQ(heard, "PSPS");

    // A handler with nothing to do still keeps the key from the screen below (a gate being shown).
    auto* gate = SceneObject::Create("Gate")->AddComponent<BackKeyHandler>();
    // The string stays the same although the screen's handler is still there, because the gate has
    // no onBack but holds the top.
    robot.PressBack();
    EXPECT_TRUE(gate->HoldsBackKey());
    EXPECT_EQ(heard, "PSPS");
}
