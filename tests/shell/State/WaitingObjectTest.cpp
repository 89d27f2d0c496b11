/*
 * Tests a component that shows a loading indicator and locks a control during a load, then
 * reverses both, at once or after a delay. A newer request replaces a waiting one. Tests step the
 * engine around the delay and read the window, the button and IsWaiting().
 */
#include "shell/State/WaitingObject.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

using namespace Platform;
using Nordwick::Utils::State::WaitingObject;

namespace {

struct WaitingFixture : testing::Test {
    void SetUp() override {
        auto* root = SceneObject::Create("Screen");
        // The window is a child of the object that carries the component, so hiding it leaves the
        // component active and its delays running.
        window = SceneObject::Create("Spinner", root);
        window->SetActive(false);
        button = SceneObject::Create("Retry", root)->AddComponent<UI::Button>();
        waiting = root->AddComponent<WaitingObject>();
        waiting->_loadingWindow = window;
        waiting->_selectable = button;
    }
    SceneObject* window = nullptr;
    UI::Button* button = nullptr;
    WaitingObject* waiting = nullptr;
};

} // namespace

TEST_F(WaitingFixture, ShowsAtOnceOrAfterTheDelayAndLocksTheControlMeanwhile) {
    waiting->OnLoadingStarted();
    EXPECT_TRUE(window->ActiveSelf());
    EXPECT_FALSE(button->interactable());
    waiting->OnLoadingCompleted(0.5f);
    Engine::Step(0.45);
    EXPECT_TRUE(window->ActiveSelf());
    Engine::Step(0.1);
    EXPECT_FALSE(window->ActiveSelf());
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(waiting->IsWaiting());
}

TEST_F(WaitingFixture, ALateSwitchToAStateAlreadyReachedDoesNothing) {
    waiting->OnLoadingStarted(0.5f);
    // Something else shows the indicator and unlocks the control meanwhile.
    window->SetActive(true);
    button->SetInteractable(true);
    // When the 0.5 s are over the window is already active, which counts as shown, so the whole
    // switch is skipped, locking included.
    Engine::Step(0.6);
    EXPECT_TRUE(window->ActiveSelf());
    EXPECT_TRUE(button->interactable()) << "the late switch left the control alone";

    waiting->OnLoadingStarted(); // already showing: nothing, and nothing waits
    EXPECT_FALSE(waiting->IsWaiting());
}

TEST_F(WaitingFixture, ALoadThatEndsBeforeItsDelayedShowLeavesNoIndicator) {
    waiting->OnLoadingStarted(0.5f);
    Engine::Step(0.2);
    // At 0.2 s of 0.5 s the window is still hidden. There is nothing to hide, yet the call must
    // still cancel the waiting show.
    waiting->OnLoadingCompleted();
    Engine::Step(1);
    EXPECT_FALSE(window->ActiveSelf()) << "the newer request replaced the waiting show";
    EXPECT_TRUE(button->interactable());

    waiting->OnLoadingStarted(0.5f);
    waiting->BreakWaiting();
    Engine::Step(1);
    EXPECT_FALSE(window->ActiveSelf());
}

TEST_F(WaitingFixture, WorksWithoutAControl) {
    waiting->_selectable = {};
    waiting->OnLoadingStarted(0.1f);
    Engine::Step(0.2);
    EXPECT_TRUE(window->ActiveSelf());
}
