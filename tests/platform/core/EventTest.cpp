/*
 * Pins down the rules of Event: which listener a removal picks, what a running dispatch sees when
 * the list changes, how exceptions travel, and how a ScopedConnection ends a subscription.
 * Handlers write to a local list or counter, and the tests compare that record after each Invoke,
 * so both the order and the number of calls matter.
 */
#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Platform::Event;
using Platform::ScopedConnection;

namespace {

struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    void OnValue(int value) { calls->push_back(name + ":" + std::to_string(value)); }
    void OnOther(int value) { calls->push_back(name + "-other:" + std::to_string(value)); }
};

} // namespace

TEST(Event, RemovalMatchesTargetAndMethodAndTakesTheLatest) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    Listener b{&calls, "b"};
    Event<int> event;
    event.AddListener(&a, &Listener::OnValue);
    event.AddListener(&b, &Listener::OnValue);
    event.AddListener(&a, &Listener::OnOther);
    event.AddListener(&a, &Listener::OnValue);

    event.RemoveListener(&a, &Listener::OnValue); // the last of the two equal ones
    event.RemoveListener(&b, &Listener::OnOther); // never added: nothing happens
    event.Invoke(1);
    // The earlier registration of a's OnValue survives, so it still comes before b.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1", "a-other:1"}));
}

TEST(Event, DispatchRunsOnASnapshot) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared ahead of the handlers because the first one captures it by reference; its real id
    // is assigned only once the second listener is added, before any Invoke.
    Platform::ListenerId second = 0;
    event.AddListener([&] {
        calls.push_back("first");
        event.RemoveListener(second);
        event.AddListener([&] { calls.push_back("added"); });
    });
    second = event.AddListener([&] { calls.push_back("second"); });

    event.Invoke();
    // The removed listener still runs and the new one does not, since both changes came after this
    // dispatch took its snapshot. They show in the next Invoke.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, ThrowingHandlerStopsDispatchAndReachesCaller) {
    Event<> event;
    bool lastCalled = false;
    event.AddListener([] { throw std::runtime_error("handler failed"); });
    event.AddListener([&] { lastCalled = true; });
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    EXPECT_FALSE(lastCalled);
}

TEST(Event, ScopedConnectionDisconnectsAndOutlivingTheEventIsHarmless) {
    int calls = 0;
    ScopedConnection outlives;
    {
        Event<> event;
        {
            ScopedConnection connection = event.Connect([&] { ++calls; });
            event.Invoke();
        }
        // The connection went out of scope just above, so this second Invoke must leave the count
        // at 1.
        event.Invoke();
        EXPECT_EQ(calls, 1);
        outlives = event.Connect([&] { ++calls; });
    }
    // The event is already destroyed here, yet the connection must still accept a disconnect.
    outlives.Disconnect();
    EXPECT_FALSE(outlives.IsConnected());
}

TEST(Event, HandlerOfABaseClassIsAddedAndRemovedThroughTheDerivedObject) {
    struct Blocker {
        int blocked = 0;
        virtual ~Blocker() = default;
        void Block() { ++blocked; }
    };
    struct MenuBlocker : Blocker {};
    MenuBlocker blocker;
    Event<> event;
    // The object is a MenuBlocker while the method pointer belongs to Blocker, so adding and
    // removing must arrive at the same target for the removal below to match.
    event.AddListener(&blocker, &Blocker::Block);
    event.Invoke();
    event.RemoveListener(&blocker, &Blocker::Block);
    event.Invoke();
    EXPECT_EQ(blocker.blocked, 1);
}
