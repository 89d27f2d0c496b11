/*
 * Tests how a change of scene runs from the request to the active target, and the components that
 * ask for one. The fixture registers five small scenes, each holding a marker that notes the frame
 * in which it woke. A test makes a request, steps the engine, then reads the loader's log lines,
 * the markers and the active scene. The loader's last scene, routine and load operation are static
 * members, so tests read or set them without an instance.
 */
#include "shell/SceneFlow/SceneLoader.h"
#include "shell/SceneFlow/MainMenuOpener.h"
#include "shell/SceneFlow/OpeningScene.h"
#include "shell/SceneFlow/PreviousSceneOpener.h"
#include "shell/SceneFlow/SceneTransitionEffect.h"
#include "shell/SceneFlow/ScreenOrientationSetter.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Platform;
using Coloring1::Common::SceneLoader;

namespace {

// The order matters: next and previous walk this list, and build indices count it from 0, so index
// 3 is Free.Coloring. That name has a dot of its own, so only the final extension may be cut from
// a path.
const std::vector<std::string> BUILD_LIST = {
    "Scenes/Splash.scene",     "Scenes/MainMenu.scene", "Scenes/SubMenu.scene", "Scenes/Coloring/Free.Coloring.scene",
    "Scenes/Transition.scene",
};

// Remembers when a scene's objects first came alive.
struct Marker : Component {
    // Static, so one record covers the markers of all scenes. It holds scene name and frame in
    // waking order and lasts until SetUp clears it.
    static inline std::vector<std::pair<std::string, std::int64_t>> awakened;
    void Awake() override { awakened.emplace_back(sceneObject().Name(), Time::frameCount()); }
};

class SceneLoaderTest : public testing::Test {
protected:
    void SetUp() override {
        Marker::awakened.clear();
        SceneManager::SetBuildList(BUILD_LIST);
        for (const auto& path : BUILD_LIST) {
            std::string name = SceneManager::NameFromPath(path);
            // The name is captured by value because the builder runs when the scene is loaded,
            // after this loop's variable is gone.
            SceneManager::RegisterScene(path, [name](Scene&) {
                SceneObject::Create(name)->AddComponent<Marker>();
                // Only the splash starts a change by itself, so a test that stays in it for 2 s is
                // moved on to MainMenu.
                if (name == "Splash") {
                    SceneObject::Create("Opener")->AddComponent<Coloring1::Common::MainMenuOpener>();
                }
            });
        }
    }

    // The loader's own lines, in order (the frame logger and others are left out).
    static std::vector<std::string> LoaderLines(const LogCapture& log) {
        static const std::vector<std::string> prefixes = {"RunSceneLoader",   "Target scene",    "Start ",
                                                          "Transition Scene", "Unload previous", "lastScene"};
        std::vector<std::string> lines;
        for (const auto& message : log.Messages()) {
            // rfind with position 0 can match only at the start of the message, which makes this a
            // prefix test.
            if (std::any_of(prefixes.begin(), prefixes.end(),
                            [&](const std::string& p) { return message.rfind(p, 0) == 0; })) {
                lines.push_back(message);
            }
        }
        return lines;
    }

    // Gives the frame of the scene's first record, even if it was loaded several times, or -1 if
    // it has not come alive since SetUp.
    static std::int64_t AwakenedAt(const std::string& name) {
        for (auto& [scene, frame] : Marker::awakened) {
            if (scene == name) {
                return frame;
            }
        }
        return -1;
    }
};

} // namespace

TEST_F(SceneLoaderTest, SplashHandsOverToMainMenuThroughTheTransitionScene) {
    SceneManager::LoadScene("Splash");
    LogCapture log;
    Engine::Step(1.9);
    EXPECT_TRUE(LoaderLines(log).empty()) << "the splash holds for 2 s";
    // This brings the total to 2.9 s, which passes the 2 s hold and leaves about 0.9 s for the
    // whole change.
    Engine::Step(1.0);

    // The order is the point: the old scene is unloaded and cleaning begins before the target
    // starts to load, so the two are not held together. Activation is a step of its own after
    // loading is almost done.
    EXPECT_EQ(LoaderLines(log), (std::vector<std::string>{
                                    "RunSceneLoader MainMenu",
                                    "Target scene is MainMenu",
                                    "Start Transition Scene loading",
                                    "Transition Scene is loaded",
                                    "Start last Scene unloading",
                                    "Unload previous scene is done",
                                    "Start cleaning",
                                    "Start target scene loading",
                                    "Start target scene is almost done (> 90%)",
                                    "Target scene Activation",
                                }));
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "MainMenu");
    EXPECT_FALSE(SceneManager::IsSceneLoaded("Transition")) << "the target replaces the transition scene";
    EXPECT_FALSE(SceneManager::IsSceneLoaded("Splash"));
    // After a change through the loader this names the scene just reached, not the one left.
    EXPECT_EQ(SceneLoader::_lastScene, "MainMenu");
    EXPECT_FALSE(SceneLoader::_sceneLoaderCoroutine.IsRunning());
    // The loader lives in the persistent scene because its routine has to survive the unloading of
    // the scene that asked for the change.
    EXPECT_EQ(SceneLoader::Instance()->sceneObject().GetScene(), SceneManager::PersistentScene());
}

TEST_F(SceneLoaderTest, SecondRequestDuringAChangeIsLoggedAndDropped) {
    SceneManager::LoadScene("MainMenu");
    LogCapture log;
    SceneLoader::LoadSceneByName("SubMenu");
    // No time passes between the two calls, so the first change is still running. The counts below
    // show that a refused request still logs its RunSceneLoader line but never becomes a target,
    // not even later.
    SceneLoader::LoadSceneByName("Free.Coloring");
    Engine::Step(1);
    auto lines = LoaderLines(log);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "RunSceneLoader Free.Coloring"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Target scene is SubMenu"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Target scene is Free.Coloring"), 0);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "SubMenu");

    SceneLoader::LoadSceneByName("Free.Coloring"); // the next request after the change goes through
    Engine::Step(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Free.Coloring");
}

TEST_F(SceneLoaderTest, DelayPostponesTheTransitionAndTargetIsNotShownBeforeItIsReady) {
    SceneManager::LoadScene("MainMenu");
    SceneLoader::LoadSceneByName("SubMenu", 1.5f);
    // 1.45 s stays just under the 1.5 s delay; the 0.1 s step below passes it at 1.55 s.
    Engine::Step(1.45);
    EXPECT_EQ(AwakenedAt("Transition"), -1);
    Engine::Step(0.1);
    EXPECT_NE(AwakenedAt("Transition"), -1);

    // Every frame until the change ends: while the target's progress is under 0.85 it stays hidden.
    for (int i = 0; i < 30 && SceneLoader::_sceneLoaderCoroutine.IsRunning(); ++i) {
        // The operation is read anew in each frame, as it can be empty or change while the loader
        // moves on. The limit of 30 frames ends the loop even if the routine does not, and the
        // check after the loop then shows whether the target arrived.
        auto operation = SceneLoader::_asyncOperation;
        if (operation && operation->Progress() < 0.85f) {
            EXPECT_FALSE(SceneManager::IsSceneLoaded("SubMenu"));
        }
        Engine::StepFrames(1);
    }
    Engine::StepFrames(2);
    EXPECT_TRUE(SceneManager::IsSceneLoaded("SubMenu"));
}

TEST_F(SceneLoaderTest, NextAndPreviousStopAtTheEndsOfTheBuildList) {
    struct Case {
        const char* from;
        bool next;
        const char* expected;
    };
    // Nothing comes before Splash or after Transition, so those two requests leave the scene as it
    // is. In between, the index moves by one: SubMenu is 2, and previous gives 1, MainMenu.
    const Case cases[] = {
        {"Splash", false, "Splash"},        {"Splash", true, "MainMenu"},          {"SubMenu", false, "MainMenu"},
        {"Transition", true, "Transition"}, {"Free.Coloring", true, "Transition"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + (c.next ? " next" : " previous"));
        SceneManager::LoadScene(c.from);
        // LoadScene does not go through the loader, so its last scene is set by hand to match the
        // start of this case.
        SceneLoader::_lastScene = c.from;
        if (c.next) {
            SceneLoader::LoadNextScene();
        } else {
            SceneLoader::LoadPreviousScene();
        }
        // One second is enough for a change but less than the 2 s after which the splash's opener
        // would act and spoil the Splash cases.
        Engine::Step(1.0);
        EXPECT_EQ(SceneManager::GetActiveScene()->Name(), c.expected);
    }
}

TEST_F(SceneLoaderTest, NameByBuildIndexAndUnknownNames) {
    EXPECT_EQ(SceneLoader::GetNameByBuildIndex(3), "Free.Coloring");
    EXPECT_EQ(SceneLoader::GetNameByBuildIndex(9), "");

    SceneManager::LoadScene("MainMenu");
    LogCapture log;
    SceneLoader::LoadSceneByName("Nowhere");
    Engine::Step(0.5);
    EXPECT_EQ(log.Messages().front(), "RunSceneLoader Nowhere");
    EXPECT_TRUE(log.Contains("Scene 'Nowhere' is not in the build list"));
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "MainMenu");
    // A request made during a change is dropped, so this one succeeds only if the failed change
    // has ended and left the loader free.
    SceneLoader::LoadSceneByName("SubMenu");
    Engine::Step(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "SubMenu");
}

TEST_F(SceneLoaderTest, OpeningSceneLoadsDirectlyWithoutTheLoader) {
    SceneManager::LoadScene("MainMenu");
    auto* opener = SceneObject::Create("Button")->AddComponent<Coloring1::Common::OpeningScene>();
    SceneLoader::Instance();
    opener->OpenScene("SubMenu");
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "SubMenu");
    // A direct load leaves MainMenu here, the scene departed from, unlike a change through the
    // loader, which ends with the scene reached.
    EXPECT_EQ(SceneLoader::_lastScene, "MainMenu");
    EXPECT_EQ(AwakenedAt("Transition"), -1);
}

TEST(ScreenOrientationSetter, TurnsATallWindowBackToLandscape) {
    Platform::Screen::SetSize(1080, 1920);
    auto* object = SceneObject::Create("Orientation");
    // Adding the component has to be enough to turn the 1080 x 1920 window, since no frame is
    // stepped before the checks.
    object->AddComponent<Coloring1::Common::ScreenOrientationSetter>();
    EXPECT_EQ(Platform::Screen::width(), 1920);
    EXPECT_EQ(Platform::Screen::orientation(), Platform::ScreenOrientation::LandscapeLeft);
    // The screen is shared by all tests. EXPECT does not return early, so this reset is reached
    // even when a check above fails.
    Platform::Screen::ResetToDefaults();
}

TEST_F(SceneLoaderTest, GoingBackFadesTheScreenFirst) {
    SceneManager::LoadScene("SubMenu");
    auto* white = SceneObject::Create("White")->AddComponent<Platform::UI::Image>();
    white->SetColor({1, 1, 1, 0});
    // The image starts inactive and transparent, so CloseScene has to activate it first or the
    // fade would run unseen.
    white->sceneObject().SetActive(false);
    auto* opener = SceneObject::Create("Back")->AddComponent<Coloring1::Common::PreviousSceneOpener>();
    opener->_whiteImage = white;
    opener->_duration = 0.5f;
    opener->CloseScene();
    EXPECT_TRUE(white->sceneObject().ActiveInHierarchy());
    Engine::StepFrames(1);
    EXPECT_GT(white->color().a, 0.0f);
    EXPECT_LT(white->color().a, 1.0f) << "the fade is still running when the change starts";
    Engine::Step(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "MainMenu");

    auto* splash = SceneObject::Create("Splash Image")->AddComponent<Platform::UI::Image>();
    splash->SetColor({1, 1, 1, 0});
    auto* effect = SceneObject::Create("Effect")->AddComponent<Coloring1::Common::SceneTransitionEffect>();
    effect->_splashImage = splash;
    effect->_duration = 0.4f;
    // Here the change waits for the fade: at 0.3 s of 0.4 s MainMenu is still active. The steps
    // add up to 1.3 s, too short for the 2 s hold in Splash to end and lead back to MainMenu.
    effect->MakeTransition();
    Engine::Step(0.3);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "MainMenu") << "it waits for the fade";
    Engine::Step(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Splash") << "one screen back in the build order";
}
