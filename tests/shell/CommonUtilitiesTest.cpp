/*
 * Tests the shell's small helpers: delayed callbacks, number checks, shuffled integers, an item
 * pool, a singleton, quaternion interpolation, enum names and queue building. Where time matters,
 * the tests advance it themselves with Engine::Step, so delays pass in simulated time and nothing
 * sleeps. Messages are read through a LogCapture created before the call that logs them.
 */
#include "shell/Common/EnumExtension.h"
#include "shell/Common/EnumerableExtensions.h"
#include "shell/Common/ObjectPool.h"
#include "shell/Common/QuaternionExtension.h"
#include "shell/Common/Singleton.h"
#include "shell/Common/UniqueRandom.h"
#include "shell/Common/Utility.h"
#include "shell/Types/CategoryType.h"
#include "shell/Types/ColorType.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

using namespace Platform;

namespace {

// Timeouts need a component as their owner, and an empty one will do, since only its scene object
// and its routines are used.
struct Host : Component {};

} // namespace

namespace SingletonTests {

// Counts its own Awake calls and asks for Instance() from inside Awake, while the singleton is
// still being made and a lookup could recurse or build a second object.
class Registry : public Coloring1::Common::Singleton<Registry> {
public:
    int awakes = 0;
    Registry* seenInAwake = nullptr;

protected:
    void Awake() override {
        ++awakes;
        seenInAwake = Instance();
    }
};

} // namespace SingletonTests

using SingletonTests::Registry;

TEST(Utility, TimeoutRunsOnceAfterScaledDelayUnlessTheOwnerGoesFirst) {
    auto* host = SceneObject::Create("Host")->AddComponent<Host>();
    int calls = 0;
    Coloring1::Common::Utility::Timeout(host, 0.5f, [&] { ++calls; });
    // 0.45 s is short of the 0.5 s delay; the next 0.1 s brings the total to 0.55 s and the
    // callback runs. The full second after that shows that it does not repeat.
    Engine::Step(0.45);
    EXPECT_EQ(calls, 0);
    Engine::Step(0.1);
    EXPECT_EQ(calls, 1);
    Engine::Step(1);
    EXPECT_EQ(calls, 1);

    Coloring1::Tools::Utility::Timeout(host, 0.2f, [&] { ++calls; });
    host->sceneObject().SetActive(false);
    Engine::Step(0.5);
    EXPECT_EQ(calls, 1) << "a deactivated owner cancels the callback";
}

TEST(Utility, MissingActionIsSkippedOrReported) {
    LogCapture log;
    auto* host = SceneObject::Create("Host")->AddComponent<Host>();
    Coloring1::Tools::Utility::Timeout(host, 0.1f, nullptr);
    // TimeCoroutine only supplies the routine, so the host starts it here. This variant and the
    // one above accept a null action silently, while the Common one below logs it.
    host->StartRoutine(Corvelle::Utils::Utility::TimeCoroutine(0.1f, nullptr));
    Engine::Step(0.2);
    EXPECT_TRUE(log.Entries().empty());
    Coloring1::Common::Utility::Timeout(host, 0.1f, nullptr);
    Engine::Step(0.2);
    EXPECT_TRUE(log.Contains("without an action"));
}

TEST(Utility, EvenAndNearlyEqual) {
    using Coloring1::Common::Utility;
    EXPECT_TRUE(Utility::IsEven(0));
    EXPECT_TRUE(Utility::IsEven(-4));
    EXPECT_FALSE(Utility::IsEven(-3));
    EXPECT_TRUE(Utility::IsNearlyEqual(1.04f, 1, 0.05f));
    EXPECT_FALSE(Utility::IsNearlyEqual(1.06f, 1, 0.05f));
    // A bare |a - b| <= tolerance would fail here: in float, 1 - 0.95f is about 0.05000001, just
    // above 0.05f.
    EXPECT_TRUE(Utility::IsNearlyEqual(0.95f, 1, 0.05f));
}

TEST(UniqueRandom, EveryValueOncePerRoundAndNoRepeatAcrossARefill) {
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        Coloring1::Utils::RandomUtils::UniqueRandom random(1, 9, seed);
        std::set<int> round;
        int last = 0;
        for (int i = 0; i < 9; ++i) {
            last = random.Next();
            // The set drops duplicates, so nine draws leave nine entries only if no value came
            // twice in the round.
            round.insert(last);
        }
        EXPECT_EQ(round.size(), 9u);
        LogCapture log;
        // The tenth draw finds the round used up and causes the refill. A plain reshuffle would
        // put the last value first about once in nine times, so 50 seeds would almost surely show
        // it.
        int first = random.Next();
        EXPECT_NE(first, last) << "seed " << seed;
        EXPECT_TRUE(log.Contains("Unique random: List is empty! Reset list!"));
    }
}

TEST(UniqueRandom, ReversedBoundsGiveTheSingleValueMax) {
    Coloring1::Utils::RandomUtils::UniqueRandom random(5, 3);
    // With 3 as the sole value, the rule against a repeat across a refill cannot apply, and the
    // draws have to go on.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(random.Next(), 3);
    }
}

TEST(ObjectPool, WarmItemsFirstThenNewOnesAndNoItemTwice) {
    int made = 0;
    // The factory numbers items in the order they are made. Warming the pool with 2 uses up 1 and
    // 2, so 3 and 4 can come only from requests to an empty pool.
    Coloring1::Common::Pool::ObjectPool<int> pool([&] { return ++made; }, 2);
    EXPECT_EQ(pool.GetItem(), 1);
    EXPECT_EQ(pool.GetItem(), 2);
    EXPECT_EQ(pool.GetItem(), 3);
    EXPECT_EQ(pool.GetItem(), 4) << "an empty pool makes a new item on every request";
    pool.ReleaseItem(2);
    EXPECT_EQ(pool.GetItem(), 2);
    // CreateContainer makes item 5, returns it and also leaves it idle in the pool, hence the
    // count of 1 below.
    EXPECT_EQ(pool.CreateContainer(), 5);
    EXPECT_EQ(pool.AvailableCount(), 1u);
}

TEST(ObjectPool, IdleItemsComeBackOldestFirstAcrossManyRoundsAndGrowth) {
    // Released items are numbered from 1, so a 0 from GetItem can only be one the factory has just
    // made.
    Coloring1::Common::Pool::ObjectPool<int> pool([] { return 0; }, 0);
    int next = 1;
    int expected = 1;
    pool.ReleaseItem(next++);
    pool.ReleaseItem(next++); // two stay idle all along, so the ring wraps and grows with items in it
    for (int round = 0; round < 50; ++round) {
        // The batch of 7 raises the peak from 5 idle items to 9, after twenty rounds have moved
        // the place of the oldest one.
        int batch = round == 20 ? 7 : 3;
        for (int i = 0; i < batch; ++i) {
            pool.ReleaseItem(next++);
        }
        for (int i = 0; i < batch; ++i) {
            ASSERT_EQ(pool.GetItem(), expected++) << "round " << round;
        }
    }
    EXPECT_EQ(pool.AvailableCount(), 2u);
    EXPECT_EQ(pool.GetItem(), expected++);
    EXPECT_EQ(pool.GetItem(), expected++);
    EXPECT_EQ(pool.GetItem(), 0) << "empty again: a new item";
}

TEST(Singleton, OneInstanceAcrossScenesOnAPersistentObject) {
    SceneManager::SetBuildList({"Scenes/One.scene", "Scenes/Two.scene"});
    SceneManager::RegisterScene("Scenes/One.scene", [](Scene&) {});
    SceneManager::RegisterScene("Scenes/Two.scene", [](Scene&) {});
    SceneManager::LoadScene("One");
    Registry* first = Registry::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->awakes, 1);
    EXPECT_EQ(first->seenInAwake, first) << "asking for the instance from its own Awake neither locks nor makes two";
    EXPECT_EQ(first->sceneObject().Name(), "SingletonTests.Registry (Singleton)");

    SceneManager::LoadScene("Two");
    EXPECT_EQ(Registry::Instance(), first);

    Destroy(&first->sceneObject());
    Engine::StepFrames(1);
    // The result is checked against null and not against `first`, because a new object may be
    // placed at the old address.
    Registry* second = Registry::Instance();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(second->awakes, 1);
}

TEST(QuaternionExtension, SlerpEndsShortcutAndUnitLength) {
    using Coloring1::Common::Extensions::QuaternionExtension;
    Quaternion p = Quaternion::Euler(0, 0, 0);
    Quaternion q = Quaternion::Euler(0, 0, 90);
    auto half = QuaternionExtension::Slerp(p, q, 0.5f, false);
    EXPECT_NEAR(half.EulerAngles().z, 45, 1e-3);
    // Equal ends have an angle of zero between them, where the usual slerp formula divides by
    // sin(0); the result still has to be exactly p.
    EXPECT_EQ(QuaternionExtension::Slerp(p, p, 0.3f, true), p);

    Quaternion far{0, 0, 0.70710678f, -0.70710678f}; // same turn as 270°, negative dot with identity
    auto shortcut = QuaternionExtension::Slerp(p, far, 0.5f, true);
    EXPECT_NEAR(std::sqrt(Quaternion::Dot(shortcut, shortcut)), 1.0f, 1e-5);

    // The literal rounds to the next float above 1, about 1.00000012. The arc cosine of such a
    // value is NaN, so the dot must be limited before it is used as a cosine.
    Quaternion almost{0, 0, 0, 1.0000001f}; // dot just past 1
    auto stable = QuaternionExtension::Slerp(p, almost, 0.5f, false);
    EXPECT_FALSE(std::isnan(stable.w));
}

TEST(EnumExtension, NamesMembersAndNumbersTheRest) {
    using Nordwick::Utils::Enum::EnumExtension;
    EXPECT_EQ(EnumExtension::GetString(Coloring1::Menu::CategoryType::PaintByNumber), "PaintByNumber");
    EXPECT_EQ(EnumExtension::GetString(Coloring1::PaintingZone::ColorType::Default), "Default");
    // The value 6 has no named member, so the number itself comes back as text.
    EXPECT_EQ(EnumExtension::GetString(static_cast<Coloring1::Menu::CategoryType>(6)), "6");
}

TEST(EnumerableExtensions, ToQueueKeepsOrder) {
    std::vector<int> items{3, 1, 2};
    auto queue = Coloring1::Tools::Enumerable::EnumerableExtensions::ToQueue(items);
    EXPECT_EQ(queue.front(), 3);
    EXPECT_EQ(queue.back(), 2);
    EXPECT_EQ(queue.size(), 3u);
}
