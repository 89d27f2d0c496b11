#include "platform/core/SerialWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <vector>

using Platform::SerialWorker;

// Jobs run in the order they were posted, off the posting thread; WaitIdle returns once all have run, and a
// worker going away runs what is still queued before it joins.
TEST(SerialWorker, RunsJobsInOrderAndFinishesThemAll) {
    std::vector<int> order;
    std::atomic<int> offThread{0};
    const auto poster = std::this_thread::get_id();
    {
        SerialWorker worker;
        for (int i = 0; i < 50; ++i) {
            worker.Post([&, i] {
                order.push_back(i);
                offThread += std::this_thread::get_id() != poster;
            });
        }
        worker.WaitIdle();
        EXPECT_EQ(order.size(), 50u);
        worker.Post([] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
        worker.Post([&] { order.push_back(50); });
    }
    ASSERT_EQ(order.size(), 51u);
    for (int i = 0; i <= 50; ++i) {
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    }
    EXPECT_EQ(offThread.load(), 50);
}
