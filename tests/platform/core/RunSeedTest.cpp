/*
 * Checks that setting a run seed restarts a repeatable sequence of drawn seeds, and that clearing
 * it gives sources back their fallback.
 */
#include "platform/core/RunSeed.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Platform;

TEST(RunSeed, TheSameSeedGivesEverySourceTheSameSeedsInTheSameOrder) {
    auto draws = [](std::uint64_t seed) {
        RunSeed::Set(seed);
        // Braced initialisers are evaluated left to right, so the three draws have a fixed order.
        std::vector<std::uint64_t> seeds = {RunSeed::Draw(), RunSeed::Draw(), RunSeed::Draw64(0)};
        return seeds;
    };
    auto first = draws(42);
    EXPECT_EQ(draws(42), first);
    EXPECT_NE(draws(43), first);
    EXPECT_NE(first[0], first[1]) << "each source its own seed";
    RunSeed::Clear();
    EXPECT_FALSE(RunSeed::IsSet());
    EXPECT_EQ(RunSeed::Draw64(7), 7u) << "without a run seed a source keeps its own fallback";
}
