#include "platform/core/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Platform;

// Every part runs once, whatever the count, and `meanwhile` runs on the calling thread before Run returns;
// runs follow each other on the same pool.
TEST(WorkerPool, RunsEveryPartOnceAndMeanwhileOnTheCaller) {
    auto& pool = WorkerPool::Shared();
    EXPECT_GE(pool.Threads(), 1);
    for (int count : {0, 1, 2, 7, 64, 1000}) {
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
        std::thread::id meanwhileOn;
        pool.Run(
            count, [&](int part) { runs[static_cast<std::size_t>(part)].fetch_add(1); },
            [&] { meanwhileOn = std::this_thread::get_id(); });
        EXPECT_EQ(meanwhileOn, std::this_thread::get_id()) << count;
        int wrong = 0;
        for (auto& r : runs) {
            wrong += r.load() == 1 ? 0 : 1;
        }
        EXPECT_EQ(wrong, 0) << count << " parts";
    }
}
