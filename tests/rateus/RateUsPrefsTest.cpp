/*
 * Checks when RateUsPrefs::CanShowOnStart allows the prompt: a page was finished in this run, and
 * neither the rate nor the review agreement is stored. The tests set these marks and call Restart
 * between steps, which drops the finished-page mark and keeps the agreements.
 */
#include "rateus/RateUsPrefs.h"

#include "persistence/Prefs.h"

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

using Coloring1::RateUs::RateUsPrefs;

namespace {

// The app ends and starts again: records on disk stay, what was in memory goes.
void Restart() {
    // Flush has to come before the reset, or an agreement not yet written would be lost with the
    // memory.
    Persistence::Prefs::Flush();
    Platform::Engine::Reset();
}

} // namespace

TEST(RateUsPrefs, ThePromptMayOpenAfterAFinishedPageUntilTheParentSaysYes) {
    EXPECT_FALSE(RateUsPrefs::CanShowOnStart()) << "a fresh install has finished no page";
    RateUsPrefs::GamePlayed();
    EXPECT_TRUE(RateUsPrefs::CanShowOnStart());
    RateUsPrefs::SetRateNoStatus();
    EXPECT_TRUE(RateUsPrefs::CanShowOnStart()) << "Later and Close do not stop it";

    Restart();
    EXPECT_FALSE(RateUsPrefs::CanShowOnStart()) << "a new run starts without a finished page";
    RateUsPrefs::GamePlayed();
    EXPECT_TRUE(RateUsPrefs::CanShowOnStart());
    RateUsPrefs::SetRateYesStatus();
    EXPECT_FALSE(RateUsPrefs::CanShowOnStart());

    Restart();
    // The page mark is set again so that only the stored yes can be what makes CanShowOnStart
    // false.
    RateUsPrefs::GamePlayed();
    EXPECT_TRUE(RateUsPrefs::GetRateYesStatus());
    EXPECT_FALSE(RateUsPrefs::GetReviewYesStatus());
    EXPECT_FALSE(RateUsPrefs::CanShowOnStart()) << "the yes holds for good";
}

TEST(RateUsPrefs, ASecondAgreementAloneAlsoStopsThePrompt) {
    RateUsPrefs::GamePlayed();
    RateUsPrefs::SetReviewYesStatus();
    Restart();
    RateUsPrefs::GamePlayed();
    EXPECT_TRUE(RateUsPrefs::GetReviewYesStatus());
    EXPECT_FALSE(RateUsPrefs::CanShowOnStart());
}
