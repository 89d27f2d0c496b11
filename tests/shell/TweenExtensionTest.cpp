/*
 * Tests OnCompleteWithKill, which makes a tween run an optional action and then kill itself on
 * completion. Callbacks add words to `seen`, so the order of action and kill can be compared,
 * while time moves only through explicit updates.
 */
#include "shell/TweenExtension.h"

#include "platform/tween/Tweens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using Coloring1::Common::Extensions::TweenExtension;
using namespace Platform;
using testing::ElementsAre;

namespace {

struct TweenExtensionTest : testing::Test {
    float value = 0;
    std::vector<std::string> seen;

    // Kept after completion unless something kills it, so the kill seen is the extension's.
    Tween KeptTween() {
        return Tween::To<float>([this] { return value; }, [this](float v) { value = v; }, 1, 0.5f)
            .SetAutoKill(false)
            .OnKill([this] { seen.push_back("kill"); });
    }
    // One step as long as the whole tween, so it completes from any point.
    void Finish() { Tweens::Update(0.5f, 0.5f); }
};

} // namespace

TEST_F(TweenExtensionTest, KillOnCompleteReplacesTheEarlierCompletion) {
    Tween tween = KeptTween().OnComplete([this] { seen.push_back("earlier"); });
    Tween returned = TweenExtension::OnCompleteWithKill(tween);
    EXPECT_EQ(returned, tween);
    // Halfway through the 0.5 s the tween must still be active, as the kill belongs to completion
    // and not to the call.
    Tweens::Update(0.25f, 0.25f);
    EXPECT_TRUE(tween.IsActive());
    Finish();
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_THAT(seen, ElementsAre("kill"));
}

TEST_F(TweenExtensionTest, ActionRunsBeforeTheKill) {
    Tween tween = KeptTween().OnComplete([this] { seen.push_back("earlier"); });
    bool activeDuringAction = false;
    Tween returned = TweenExtension::OnCompleteWithKill(tween, [&] {
        // The action runs while the tween is still active, so it may use the tween that is ending.
        activeDuringAction = tween.IsActive();
        seen.push_back("action");
    });
    EXPECT_EQ(returned, tween);
    Finish();
    EXPECT_TRUE(activeDuringAction);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_THAT(seen, ElementsAre("action", "kill"));
}

TEST_F(TweenExtensionTest, CompletingByHandRunsTheSameEnding) {
    Tween tween = KeptTween();
    TweenExtension::OnCompleteWithKill(tween, [this] { seen.push_back("action"); });
    // Nothing is stepped afterwards, so the end value, the action and the kill all have to happen
    // within this call.
    tween.Complete();
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_THAT(seen, ElementsAre("action", "kill"));
}
