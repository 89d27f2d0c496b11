// The carousel's ring: layout and wrapping, glides after a release, taps on cards, and the middle card's
// scale across screen shapes.

#include "menu/CarouselFixture.h"

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace MenuTest;
using Platform::Engine;
using Place = ScrollComponentClickHandler::ComponentPosition;

TEST(CarouselRing, EightCardsLieOneGapApartAndWrapOnePerFrameInListOrder) {
    Carousel c(8);
    // The gap is half the 1920 wide screen. Eight gaps make the ring's length, 8 * 960 = 7680, and
    // the border is half of that length.
    EXPECT_EQ(ScrollData::gap, 960);
    EXPECT_EQ(c.list->distanceOfTransition(), 7680);
    EXPECT_EQ(c.list->borderOfList(), 3840);
    EXPECT_EQ(c.Positions(), (std::vector<float>{-960, 0, 960, 1920, 2880, 3840, 4800, 5760}));

    // A step to the left: each frame moves 0.2 of what is left; the card at 4800 wraps in the first moving
    // frame and the one at 5760 in the second, each by the ring's length before that frame's move.
    c.scroll->SetUnitMove(-1);
    // The first frame moves by -192, so card 6 lands at 4800 - 7680 - 192 = -3072 while card 7
    // only moves to 5568. The second frame moves a fifth of the remaining -768, which is -153.6.
    Engine::StepFrames(1);
    float step1 = -960 * 0.2f;
    EXPECT_FLOAT_EQ(c.cards[6]->Position(), 4800 - 7680 + step1);
    EXPECT_FLOAT_EQ(c.cards[7]->Position(), 5760 + step1) << "only one card wraps per frame";
    Engine::StepFrames(1);
    float step2 = (-960 - step1) * 0.2f;
    EXPECT_FLOAT_EQ(c.cards[7]->Position(), 5760 - 7680 + step1 + step2);

    c.StepUntilIdle();
    // Wrapped cards now lie left of the others, so list order is no longer screen order. Sorting
    // makes neighbours adjacent before their distances are compared.
    auto positions = c.Positions();
    std::sort(positions.begin(), positions.end());
    for (std::size_t i = 1; i < positions.size(); ++i) {
        EXPECT_NEAR(positions[i] - positions[i - 1], 960, 0.01f) << "the ring keeps its spacing";
    }
    EXPECT_NEAR(c.cards[2]->Position(), 0, 0.01f) << "the right card came to the middle";
}

TEST(CarouselRing, CardsRideTheArcAndGrowTowardsTheMiddle) {
    Carousel c(5);
    c.scroll->SetUnitMove(1);
    c.StepUntilIdle();
    // Five cards come to rest at the middle, one gap out and two gaps out. The outermost match
    // neither branch; only the middle card gets the extra scale, and it sits 3 units higher than
    // its neighbours.
    for (auto* card : c.cards) {
        float x = card->Position();
        if (std::abs(x) < 1) {
            EXPECT_NEAR(card->rectTransform().anchoredPosition().y, 0.9f, 0.01f);
            EXPECT_NEAR(card->transform().LocalScale().x, 2 + c.list->_deltaScaleValue, 1e-4f);
        } else if (std::abs(std::abs(x) - 960) < 1) {
            EXPECT_NEAR(card->rectTransform().anchoredPosition().y, -2.1f, 0.01f);
            EXPECT_NEAR(card->transform().LocalScale().x, 2, 1e-4f);
        }
    }
}

TEST(CarouselRelease, ASwipeBeyondAnEighthOfTheWidthGlidesFastAndFar) {
    struct Case {
        float swipe;
        int frames;
        float factor;
    };
    // The limit is an eighth of the width, 1920 / 8 = 240, and has to be exceeded. A swipe of
    // exactly 240 glides 8 frames over the last movement of -30; 241 glides 17 frames over five
    // times that, -150.
    for (Case k : {Case{240, 8, 1}, Case{241, 17, 5}}) {
        Carousel c(8);
        EXPECT_FLOAT_EQ(c.scroll->distanceOfFastSliding(), 240);
        c.Begin(1200);
        // For a swipe of 240 the finger goes from 1200 to 990 and then to 960. The last movement
        // is -30 in both cases, so only the total distance can decide between the two glides.
        c.Move(1200 - k.swipe + 30, -(k.swipe - 30));
        c.Move(1200 - k.swipe, -30); // the last movement is what carries on
        c.End(1200 - k.swipe);
        EXPECT_EQ(c.scroll->slidingFramesLeft(), k.frames) << k.swipe;
        EXPECT_FLOAT_EQ(c.scroll->slidingDistanceLeft().x, -30 * k.factor) << k.swipe;
        EXPECT_TRUE(c.scroll->needToAlignToCenter());
        // Runs both the glide and the centring that follows it. The glide alone may stop between
        // two places.
        c.StepUntilIdle();
        auto positions = c.Positions();
        EXPECT_TRUE(std::any_of(positions.begin(), positions.end(), [](float x) { return std::abs(x) < 0.01f; }))
            << "every release ends with a card in the middle";
    }
}

TEST(CarouselRelease, ANewDragStopsTheGlideAndItsFirstFrameStartsTheCentringArmedBefore) {
    Carousel c(8);
    c.Begin(1200);
    c.Move(900, -300);
    c.End(900);
    // A drag of 300 is beyond the limit of 240 and glides for 17 frames, so after three of them
    // the ring is still moving.
    Engine::StepFrames(3);
    ASSERT_TRUE(c.scroll->IsMoving());

    c.Begin(900);
    EXPECT_FALSE(c.scroll->IsMoving()) << "a new touch stops the ring at once";
    c.Move(880, -20);
    // The new touch ends the glide but leaves the centring flag armed. This frame spends the flag
    // and starts the centring slide even though the finger is still down.
    Engine::StepFrames(1);
    EXPECT_FALSE(c.scroll->needToAlignToCenter());
    EXPECT_EQ(c.scroll->slidingFramesLeft(), 35) << "the centring of the last release took over";
    c.Move(860, -20);
    EXPECT_EQ(c.scroll->slidingFramesLeft(), 1) << "and the next drag event follows the finger again";
}

TEST(CarouselTaps, ACardCountsAsBesideTheMiddleOnlyWithinATenthOfAUnit) {
    struct Case {
        float offset;
        bool heard;
    };
    for (Case k : {Case{0.2f, false}, Case{0.05f, true}, Case{-0.05f, true}, Case{-0.2f, false}}) {
        // Each case needs a fresh ring, because the offsets would otherwise add up.
        Carousel c(5);
        Heard heard;
        // Shifts the whole ring a little off its resting place without running a frame. Card 2
        // then lies at 960.05, which still counts as the right place, or at 960.2, which does not.
        c.list->UpdateStateForEachComponent(k.offset);
        c.Handler(2).OnClick();
        EXPECT_EQ(heard.swipes.size(), k.heard ? 1u : 0u) << k.offset;
        if (k.heard) {
            EXPECT_EQ(heard.swipes[0], -1) << "the right card moves the ring left";
        }
    }
}

TEST(CarouselTaps, SideCardsStepTheRingAndASecondTapWhileItGlidesIsIgnored) {
    Carousel c(5);
    Heard heard;
    EXPECT_EQ(c.Handler(0).FindPosition(), Place::Left);
    EXPECT_EQ(c.Handler(1).FindPosition(), Place::Center);
    EXPECT_EQ(c.Handler(2).FindPosition(), Place::Right);
    EXPECT_EQ(c.Handler(3).FindPosition(), Place::None);

    c.Handler(0).OnClick();
    // Each frame covers a fifth of what is left, so after three frames about 960 * 0.8 * 0.8 * 0.8
    // = 492 units remain. No card is then near -960, 0 or 960, and the taps below find no place to
    // act on.
    Engine::StepFrames(3);
    for (int i = 0; i < 5; ++i) {
        c.Handler(i).OnClick(); // every card is between places now
    }
    EXPECT_EQ(heard.swipes, (std::vector<int>{1}));
    EXPECT_EQ(heard.transitions, 0);
    c.StepUntilIdle();
    EXPECT_NEAR(c.cards[0]->Position(), 0, 0.01f);
    EXPECT_FALSE(c.scroll->needToAlignToCenter()) << "a step is no release: no centring slide follows";
}

TEST(CarouselTaps, TheMiddleCardChoosesWithoutATitleToSpin) {
    Carousel c(3);
    Heard heard;
    c.Handler(1)._categoryType = Coloring1::Menu::CategoryType::PaintByNumber;
    // With three cards the second one starts in the middle. A tap there raises the transition once
    // and passes on the category's name as text.
    c.Handler(1).OnClick();
    EXPECT_EQ(heard.transitions, 1);
    EXPECT_EQ(heard.chosen, (std::vector<std::string>{"PaintByNumber"}));
}

TEST(CarouselScale, TheMiddleCardIsTheBiggestOnEveryScreenShape) {
    struct Case {
        float w, h;
        float delta;
    };
    // The first three deltas fit 5.6 - 2 * width / height: 1920x1080 gives 5.6 - 3.5556 = 2.0444.
    // The very wide and the upright screen fall outside that range and are held at 0.8 and at the
    // 4:3 value, 2.9333.
    for (Case k : {Case{1920, 1080, 2.0444f}, Case{2048, 1536, 2.9333f}, Case{2340, 1080, 1.2667f},
                   Case{3840, 1080, 0.8f}, Case{1080, 1920, 2.9333f}}) {
        Carousel c(3, k.w, k.h);
        EXPECT_NEAR(c.list->_deltaScaleValue, k.delta, 1e-4f) << k.w << "x" << k.h;
        EXPECT_NEAR(c.cards[1]->transform().LocalScale().x, 2 + k.delta, 1e-4f) << k.w << "x" << k.h;
        EXPECT_GT(c.cards[1]->transform().LocalScale().x, c.cards[0]->transform().LocalScale().x);
    }
}

TEST(CarouselRing, AResizedWindowStretchesTheRingAndKeepsTheMiddleCard) {
    Carousel c(5);
    c.scroll->SetUnitMove(-1);
    c.StepUntilIdle();
    ASSERT_NEAR(c.cards[2]->Position(), 0, 0.01f);

    UiTest::SetScreen(2400, 1080);
    // The resize is picked up by the next frame. Positions stretch by 1200 / 960 = 1.25, so 0
    // stays 0 and 960 becomes 1200; the border becomes 5 * 1200 / 2 = 3000.
    Engine::StepFrames(1);
    EXPECT_EQ(ScrollData::gap, 1200);
    EXPECT_NEAR(c.cards[2]->Position(), 0, 0.01f) << "the card in the middle stays there";
    EXPECT_NEAR(c.cards[3]->Position(), 1200, 0.05f);
    EXPECT_NEAR(c.cards[2]->transform().LocalScale().x, 2 + ScrollList::DeltaScaleFor(2400, 1080), 1e-4f);
    EXPECT_EQ(c.list->borderOfList(), 3000);

    c.Handler(3).OnClick(); // the new right card is at rest one gap away
    c.StepUntilIdle();
    EXPECT_NEAR(c.cards[3]->Position(), 0, 0.01f);
}
