/*
 * Exercises loading, activating, replacing and unloading scenes, and finding objects in them. The
 * fixture registers three scenes whose builder adds two recorders each, so their callbacks land in
 * one journal in the order they happen. Tests request a load, step frames by hand and then read
 * the journal, the active scene and the operation. Names are resolved through the build list,
 * which must be set before any load.
 */
#include "support/Recorder.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

using namespace Platform;
using TestSupport::Journal;
using TestSupport::Recorder;

namespace {

class SceneManagerTest : public testing::Test {
protected:
    void SetUp() override {
        SceneManager::SetBuildList({"Scenes/Splash.scene", "Scenes/MainMenu.scene", "Scenes/Sub/SubMenu.scene"});
        for (const char* path : {"Scenes/Splash.scene", "Scenes/MainMenu.scene", "Scenes/Sub/SubMenu.scene"}) {
            // The builder captures this fixture, so it is registered anew for each test and must
            // not be run after the fixture is gone.
            SceneManager::RegisterScene(path, [this](Scene& scene) { Populate(scene); });
        }
    }
    // Runs while the journal still exists, so recorders that are called back during the reset do
    // not write through a dead pointer.
    void TearDown() override { Engine::Reset(); }

    // Two objects with recorders, so the journal shows every Awake/OnEnable before any Start.
    void Populate(Scene& scene) {
        ++builds;
        for (const char* name : {"A", "B"}) {
            auto* object = SceneObject::Create(scene.Name() + name);
            auto* recorder = object->AddComponent<Recorder>();
            recorder->journal = &journal;
            recorder->tag = scene.Name() + name;
        }
    }

    // Counts builder runs separately from the journal, because a scene can be built while none of
    // its objects has awoken.
    int builds = 0;
    Journal journal;
};

} // namespace

TEST_F(SceneManagerTest, NameIsTextBetweenLastSlashAndLastDot) {
    EXPECT_EQ(SceneManager::NameFromPath("Assets/Scenes/Menus/MainMenu.scene"), "MainMenu");
    // Only the last dot ends the name, so the inner ".unity" stays. A path with neither slash nor
    // dot is its own name, as in the next case.
    EXPECT_EQ(SceneManager::NameFromPath("ParentalZone version 2.unity.scene"), "ParentalZone version 2.unity");
    EXPECT_EQ(SceneManager::NameFromPath("Transition"), "Transition");
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    auto operation = SceneManager::LoadSceneAsync("MainMenu");
    ASSERT_TRUE(operation);
    // Set before the first frame is stepped, so the load cannot activate before the hold is in
    // place.
    operation->SetAllowSceneActivation(false);
    bool completed = false;
    operation->Completed.AddListener([&](AsyncOperation&) { completed = true; });

    EXPECT_FLOAT_EQ(operation->Progress(), 0.0f) << "nothing is built before the frame goes on";
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        Engine::StepFrames(1);
        progress.push_back(operation->Progress());
    }
    // The load has gone as far as it can without activation. The scene is built once but does not
    // count as loaded.
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(SceneManager::IsSceneLoaded("MainMenu"));
    EXPECT_TRUE(journal.lines.empty()) << "nothing awakes before activation";

    operation->SetAllowSceneActivation(true);
    Engine::StepFrames(1);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "MainMenu");
    Engine::StepFrames(1);
    // Awake and OnEnable come in pairs per object, and then each later phase runs over both
    // objects before the next begins. Two frames have passed since activation was allowed, yet
    // each object has one Update, so the activating frame gives none.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"MainMenuA.Awake", "MainMenuA.OnEnable", "MainMenuB.Awake",
                                        "MainMenuB.OnEnable", "MainMenuA.Start", "MainMenuB.Start", "MainMenuA.Update",
                                        "MainMenuB.Update", "MainMenuA.LateUpdate", "MainMenuB.LateUpdate"}));
}

TEST_F(SceneManagerTest, SingleLoadReplacesScenesButNotPersistentObjects) {
    SceneManager::LoadScene("Splash");
    auto* keeper = SceneObject::Create("Keeper");
    // Moves the object out of reach of the single load below, which destroys what belongs to the
    // scenes it replaces.
    DontDestroyOnLoad(keeper);
    Scene* previousActive = nullptr;
    Scene* newActive = nullptr;
    // Scoped: the event outlives the test, and a later test's scene change must not write to these locals.
    auto listening = SceneManager::activeSceneChanged.Connect([&](Scene* from, Scene* to) {
        previousActive = from;
        newActive = to;
    });

    SceneManager::LoadScene("SubMenu", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Splash") << "an additive load keeps the active scene";

    SceneManager::LoadScene("MainMenu");
    // The journal is read after a full frame, so destruction that is put off to the frame's end
    // has taken place too.
    Engine::StepFrames(1);
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_FALSE(SceneManager::IsSceneLoaded("Splash"));
    EXPECT_EQ(journal.Count("SplashA.OnDestroy"), 1);
    EXPECT_EQ(journal.Count("SubMenuB.OnDestroy"), 1);
    // The additive load left the active scene alone, so this value comes from the single load.
    EXPECT_EQ(newActive->Name(), "MainMenu");
    EXPECT_EQ(previousActive, nullptr) << "the replaced active scene was unloaded first";
    EXPECT_TRUE(keeper->ActiveInHierarchy());
    EXPECT_FALSE(keeper->IsDestroyed());
}

TEST_F(SceneManagerTest, UnknownSceneLogsAndChangesNothing) {
    SceneManager::LoadScene("Splash");
    // Capturing starts after the good load, so the count covers just the three failing calls.
    LogCapture log;
    EXPECT_EQ(SceneManager::LoadScene("Nowhere"), nullptr);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    // An index outside the three-entry build list is answered like an unknown name: null and a log
    // line.
    EXPECT_EQ(SceneManager::LoadSceneAsync(7), nullptr);
    EXPECT_EQ(log.Count("has not been added to the build list"), 3);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Splash");
}

TEST_F(SceneManagerTest, UnloadGivesNoOperationForSceneNotLoadedOrTheLastOne) {
    SceneManager::LoadScene("Splash");
    // Null means that nothing was started, so callers must test the result before waiting on it.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("MainMenu"), nullptr);
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Splash"), nullptr) << "the only loaded scene stays";

    SceneManager::LoadScene("MainMenu", LoadSceneMode::Additive);
    auto unload = SceneManager::UnloadSceneAsync("Splash", UnloadSceneOptions::UnloadAllEmbeddedSceneObjects);
    ASSERT_TRUE(unload);
    Engine::StepFrames(1);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(SceneManager::IsSceneLoaded("Splash"));
    // Splash was the active scene, so unloading it passes that role to the scene that remains.
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "MainMenu");
}

TEST_F(SceneManagerTest, RoutineAwaitsALoadAndFindsTheNewSceneActive) {
    struct Loader : Component {
        std::string seen;
        Routine Run() {
            co_await SceneManager::LoadSceneAsync("SubMenu", LoadSceneMode::Additive);
            // An additive load appends its scene, so the last index is the new one. Reading it
            // right after the wait shows that the scene is in the list when the routine resumes.
            seen = SceneManager::GetSceneAt(SceneManager::SceneCount() - 1)->Name();
        }
    };
    auto* object = SceneObject::Create("Loader");
    // The routine runs on this object and uses its members after the wait, so the object has to
    // outlive the scene change.
    DontDestroyOnLoad(object);
    auto* loader = object->AddComponent<Loader>();
    loader->StartRoutine(loader->Run());
    Engine::StepFrames(5);
    EXPECT_EQ(loader->seen, "SubMenu");
}

TEST_F(SceneManagerTest, FindObjectOfTypeSearchesLoadedScenesAndSkipsInactive) {
    SceneManager::LoadScene("Splash");
    auto* recorder = FindObjectOfType<Recorder>();
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->tag, "SplashA");
    // With A inactive the plain search moves on to B, while passing true brings inactive objects
    // back in and finds A first again.
    recorder->sceneObject().SetActive(false);
    EXPECT_EQ(FindObjectOfType<Recorder>()->tag, "SplashB");
    EXPECT_EQ(FindObjectOfType<Recorder>(true)->tag, "SplashA");
}
