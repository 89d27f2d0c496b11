// The start and exit effects around a bare carousel, and what they do with too few cards to fly.

#include "menu/CarouselFixture.h"
#include "menu/MainMenu/EffectSceneTransitionToSubMenu.h"
#include "menu/MainMenu/MainMenuImageTouchSwitcher.h"
#include "menu/MainMenu/SceneStartEffect.h"
#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace MenuTest;
using namespace Coloring1::Menu::MainMenu;
using Platform::Engine;

namespace {

// Puts a carousel, the two scene effects and the touch blocker on one canvas, then checks where
// cards, splash and blocker stand as engine time passes. The constructor adds the effects and the
// blocker before the cards, and has the list initialize its components last. From then on the
// start effect holds the blocker until the cards have landed, and a click on a card's handler
// starts the exit. With two cards neither effect can fly, so the last state to check is a blocker
// that lets touches through again.
struct Effects {
    Carousel carousel;
    MainMenuImageTouchSwitcher* blocker = nullptr;
    Platform::UI::Image* splash = nullptr;
    Platform::UI::RectTransform* parents = nullptr;

    // The effects and the blocker are made before the list lays out, as in the scene.
    explicit Effects(int cards) : carousel(0) {
        auto& root = carousel.canvas->sceneObject();
        parents = UiTest::MakeRect(root, "Parents", {150, 150}, {-800, 400});
        splash = UiTest::MakeGraphic(root, "Splash", {1920, 1080});
        // Fully transparent at first: a complete exit brings the alpha to 1, and an exit that
        // cannot run leaves it at 0.
        splash->SetColor({1, 1, 1, 0});
        auto* blockerImage = UiTest::MakeGraphic(root, "Blocker", {1920, 1080});
        blocker = blockerImage->sceneObject().AddComponent<MainMenuImageTouchSwitcher>();
        auto* flow = Platform::SceneObject::Create("Flow");
        auto* start = flow->AddComponent<SceneStartEffect>();
        start->_scrollList = carousel.list;
        auto* exit = flow->AddComponent<EffectSceneTransitionToSubMenu>();
        exit->_scrollList = carousel.list;
        exit->_splashImage = splash;
        exit->_parentButton = parents;
        exit->_touchSwitcher = blocker;
        auto& area = carousel.list->sceneObject();
        for (int i = 0; i < cards; ++i) {
            auto* image = UiTest::MakeGraphic(area, "Card " + std::to_string(i), {120, 150});
            image->sceneObject().AddComponent<Platform::UI::Button>();
            auto* card = image->sceneObject().AddComponent<ScrollComponentState>();
            image->sceneObject().AddComponent<ScrollComponentClickHandler>();
            // The list and the fixture take the cards in the same order, so cards[1] in the tests
            // is the list's second component.
            carousel.list->_components.emplace_back(card);
            carousel.cards.push_back(card);
        }
        carousel.list->InitializeComponentsState();
    }
};

} // namespace

TEST(SceneEffects, TheStartEffectFliesTheThreeCardsInThenLetsTouchesThrough) {
    Effects e(5);
    EXPECT_TRUE(e.blocker->IsBlocking());
    // No step has run yet, so the start pose is set while the list initializes, not on the first
    // frame.
    EXPECT_FLOAT_EQ(e.carousel.cards[1]->rectTransform().anchoredPosition().y, 960) << "the middle card drops in";
    Engine::Step(0.3);
    EXPECT_TRUE(e.blocker->IsBlocking());
    // 0.3 + 0.4 = 0.7 seconds in total: the effect still blocks at 0.3 and has ended by 0.7.
    Engine::Step(0.4);
    EXPECT_FALSE(e.blocker->IsBlocking());
    EXPECT_EQ(e.carousel.cards[0]->rectTransform().anchoredPosition(), (Platform::Vector2{-960, 0}));
    EXPECT_EQ(e.carousel.cards[1]->rectTransform().anchoredPosition(), (Platform::Vector2{0, 0}));
    EXPECT_EQ(e.carousel.cards[2]->rectTransform().anchoredPosition(), (Platform::Vector2{960, 0}));
}

TEST(SceneEffects, TheExitBlocksTouchesFadesToTheSplashAndFliesTheCardsApart) {
    Effects e(5);
    // Outlasts the start effect, so the blocking seen after the click comes from the exit.
    Engine::Step(1);
    e.carousel.Handler(1).OnClick();
    EXPECT_TRUE(e.blocker->IsBlocking());
    Engine::Step(0.7);
    EXPECT_FLOAT_EQ(e.splash->color().a, 1);
    EXPECT_FLOAT_EQ(e.parents->anchoredPosition().y, EffectSceneTransitionToSubMenu::PARENT_BUTTON_TARGET_POSITION);
    // The side cards go on outwards from -960 and 960 to twice that, while the middle card leaves
    // upwards from 0 to 1920.
    EXPECT_EQ(e.carousel.cards[0]->rectTransform().anchoredPosition(), (Platform::Vector2{-1920, 0}));
    EXPECT_EQ(e.carousel.cards[1]->rectTransform().anchoredPosition(), (Platform::Vector2{0, 1920}));
    EXPECT_EQ(e.carousel.cards[2]->rectTransform().anchoredPosition(), (Platform::Vector2{1920, 0}));
}

TEST(SceneEffects, WithFewerThanThreeCardsTheMenuIsNeverLeftUntouchable) {
    // Must exist before the effects, because the message is logged while they are being
    // constructed.
    Platform::LogCapture log;
    Effects e(2);
    EXPECT_TRUE(log.Contains("fewer than three cards"));
    EXPECT_FALSE(e.blocker->IsBlocking()) << "no start effect to wait for";

    e.carousel.Handler(1).OnClick();
    EXPECT_TRUE(e.blocker->IsBlocking());
    Engine::Step(1);
    EXPECT_FALSE(e.blocker->IsBlocking()) << "no exit either: the menu can be touched again";
    EXPECT_FLOAT_EQ(e.splash->color().a, 0);
    // 400 is the height the constructor gave the button, so it has not moved.
    EXPECT_FLOAT_EQ(e.parents->anchoredPosition().y, 400);
}

TEST(SceneEffects, TheBlockerLetsTouchesThroughWhenTheParentalGateCloses) {
    Effects e(5);
    ASSERT_TRUE(e.blocker->IsBlocking());
    ::Messaging::Signals::Get<Coloring1::Parental::SignalEvents::OnParentalGateClosedSignal>().Dispatch();
    // No engine step lies between the two checks, so the signal itself opens the blocker and not
    // the end of the start effect.
    EXPECT_FALSE(e.blocker->IsBlocking());
}
