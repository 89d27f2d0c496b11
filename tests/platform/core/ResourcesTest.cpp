/*
 * Checks how prefabs are built and placed, how failed lookups answer, and how long cached assets
 * live. Prefab builders and loaders are registered first and then reached by name through
 * Resources. The last test switches scenes to show that an asset stays cached while a scene or a
 * shared pointer still holds it.
 */
#include "platform/core/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneManager.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Platform;

namespace {

struct Badge : Component {
    int number = 0;
    // Starts at -1 so that an Awake that never ran differs from one that saw the default number 0.
    int numberSeenInAwake = -1;
    void Awake() override { numberSeenInAwake = number; }
};

struct Sound {
    std::string name;
};

} // namespace

TEST(Resources, InstantiateBuildsBeforeAwakeAndPlacesTheCopy) {
    Resources::RegisterPrefab("Badge", [](SceneObject& root) {
        // The number is set after AddComponent returns, so Awake can see 7 only if it is held back
        // until the builder has finished.
        root.AddComponent<Badge>()->number = 7;
        SceneObject::Create("Shine", &root)->AddComponent<Badge>()->number = 8;
    });
    auto* parent = SceneObject::Create("Board");
    parent->transform().SetLocalPosition({100, 0, 0});

    auto* badge = Instantiate<Badge>(Resources::LoadPrefab("Badge"), Vector3{1, 2, 0}, Quaternion::Identity(), parent);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->numberSeenInAwake, 7);
    EXPECT_EQ(badge->sceneObject().Find("Shine")->GetComponent<Badge>()->numberSeenInAwake, 8);
    EXPECT_EQ(badge->sceneObject().Name(), "Badge(Clone)");
    EXPECT_EQ(badge->sceneObject().Parent(), parent);
    EXPECT_FLOAT_EQ(badge->transform().Position().x, 1);
    // The position passed in is a world position: with the parent at x = 100, a world x of 1 is a
    // local x of 1 - 100 = -99.
    EXPECT_FLOAT_EQ(badge->transform().LocalPosition().x, -99);
}

TEST(Resources, UnknownNamesLogAndGiveNothing) {
    LogCapture log;
    EXPECT_FALSE(Resources::LoadPrefab("Rate Us Canvas"));
    EXPECT_EQ(Instantiate(Resources::LoadPrefab("Rate Us Canvas")), nullptr);
    EXPECT_EQ(Resources::LoadData("config/none"), nullptr);
    EXPECT_EQ(Resources::LoadData("../../etc/passwd"), nullptr);
    EXPECT_EQ(Resources::Load<Sound>("click"), nullptr);
    EXPECT_GE(log.Count("Resource"), 3);
}

TEST(Resources, DataAssetsAreRetainedByTheirSceneAndReleasedWhenUnused) {
    auto assets = Paths::PersistentDataPath() / "assets";
    std::filesystem::create_directories(assets / "config");
    std::ofstream(assets / "config" / "URL Config.json") << R"({"base": ""})";
    Paths::SetAssetsOverride(assets);
    Resources::RegisterLoader<Sound>([](const std::string& name) { return std::make_shared<Sound>(Sound{name}); });

    SceneManager::SetBuildList({"Scenes/A.scene", "Scenes/B.scene"});
    SceneManager::RegisterScene("Scenes/A.scene", [](Scene&) {
        // The builder drops both results at once, so from here on only the scene's own hold keeps
        // these assets cached.
        Resources::LoadData("config/URL Config");
        Resources::Load<Sound>("click");
    });
    SceneManager::RegisterScene("Scenes/B.scene", [](Scene&) {});

    SceneManager::LoadScene("A");
    // This shared pointer is a second hold on the sound and must live until the end of the test
    // for the counts below.
    auto kept = Resources::Load<Sound>("click");
    EXPECT_EQ(kept->name, "click");
    EXPECT_EQ(Resources::LoadData("config/URL Config")->Text(), R"({"base": ""})");
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 0) << "scene A still uses both";

    // Replacing A ends its hold on both assets: the config has no holder left and is the one
    // unloaded, while `kept` leaves one cached.
    SceneManager::LoadScene("B");
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1) << "only the sound is still held, by this test";
    EXPECT_EQ(Resources::CachedCount(), 1);
}
