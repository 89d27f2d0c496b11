/*
 * Tests the signal hub, which keeps one shared object per signal class and calls its handlers in
 * the order they subscribed. Handlers append text to a vector, so one comparison checks order,
 * arguments and number of calls. The signals outlive a test, so a handler left behind would still
 * refer to that test's dead locals if its signal were dispatched again.
 */
#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Messaging::Signals;
using namespace Coloring1::PaintingZone::SignalEvents;
using Coloring1::PaintingZone::Glowing::SignalEvents::DotPointsCreatedSignal;

namespace {

// Provides member functions as handlers. Such a subscription is found again by object and method,
// so removing it needs no stored id.
struct Counter {
    std::vector<std::string>* calls;
    void OnDots(int count) { calls->push_back("dots " + std::to_string(count)); }
    void OnEnd() { calls->push_back("end"); }
};

// Each test subscribes to a signal class of its own, so no handler leaks into another test.
class LocalSignal : public Messaging::ASignal<int> {};
class OtherLocalSignal : public Messaging::ASignal<> {};

} // namespace

TEST(SignalBus, GetCreatesOneInstancePerClassAndBindLogsADuplicate) {
    auto& first = Signals::Get<GameEndSignal>();
    EXPECT_EQ(&Signals::Get<GameEndSignal>(), &first);
    // The two references have unrelated types, so both addresses are cast to void* to be
    // comparable.
    EXPECT_NE(static_cast<void*>(&Signals::Get<LevelCompleteSignal>()), static_cast<void*>(&first));

    Platform::LogCapture log;
    // Binding a class a second time returns the object already there, so references handed out
    // earlier stay good.
    EXPECT_EQ(&Signals::hub.Bind<GameEndSignal>(), &first);
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{
                  "Signal already registered for type Coloring1.PaintingZone.SignalEvents.GameEndSignal"});
}

TEST(SignalBus, HandlersRunInOrderAndRemovalTakesOneEqualSubscription) {
    std::vector<std::string> calls;
    Counter a{&calls};
    auto& signal = Signals::Get<DotPointsCreatedSignal>();
    signal.AddListener(&a, &Counter::OnDots);
    signal.AddListener(&a, &Counter::OnDots);
    signal.Dispatch(12);
    signal.RemoveListener(&a, &Counter::OnDots);
    signal.RemoveListener(&a, &Counter::OnDots);
    signal.RemoveListener(&a, &Counter::OnDots); // no longer subscribed: nothing happens
    signal.Dispatch(13);
    EXPECT_EQ(calls, (std::vector<std::string>{"dots 12", "dots 12"}));
    EXPECT_EQ(signal.ListenerCount(), 0u);
}

TEST(SignalBus, SubscriptionsDuringDispatchTakeEffectNextTime) {
    auto& signal = Signals::Get<LocalSignal>();
    std::vector<std::string> calls;
    Platform::ListenerId late = 0;
    Platform::ListenerId removed = 0;
    signal.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        signal.RemoveListener(removed);
        // The id 0 means not subscribed yet, which keeps this handler from adding another late one
        // on every dispatch.
        if (!late) {
            late = signal.AddListener([&](int w) { calls.push_back("late " + std::to_string(w)); });
        }
    });
    removed = signal.AddListener([&](int v) { calls.push_back("removed " + std::to_string(v)); });
    // The first dispatch works on the subscriptions as they stood when it began: the removed
    // handler still runs once, and the late one waits for dispatch 2.
    signal.Dispatch(1);
    signal.Dispatch(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "removed 1", "first 2", "late 2"}));
}

TEST(SignalBus, FailingHandlerStopsTheDispatchAndReachesTheDispatcher) {
    auto& signal = Signals::Get<OtherLocalSignal>();
    bool after = false;
    signal.AddListener([] { throw std::runtime_error("listener failed"); });
    signal.AddListener([&] { after = true; });
    EXPECT_THROW(signal.Dispatch(), std::runtime_error);
    EXPECT_FALSE(after);
    Signals::Get<GameAutomaticEndingSignal>().Dispatch(); // nobody listens: not an error
}
