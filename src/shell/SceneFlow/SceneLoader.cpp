/*
 * Turns requests by name or by build index into one running routine on a loader object that
 * outlives the scenes. The public loading calls end in RunLoadSceneAsyncCoroutine, which starts
 * LoadSceneAsyncCoroutine only if none is running. The state is static: _lastScene carries the
 * name of the screen to unload from one change to the next, and _sceneLoaderCoroutine marks a
 * change in progress.
 */
#include "shell/SceneFlow/SceneLoader.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"

namespace Coloring1::Common {
namespace {

using Platform::Log;
using Platform::SceneManager;

// Process-wide state goes with the engine, so every test (and a restart of the engine) starts idle.
const int g_resetHook = Platform::Engine::AddResetHook([] {
    // With instance and _lastScene both cleared, the next Instance() makes a new loader whose
    // Awake records the active scene again.
    SceneLoader::instance = {};
    SceneLoader::_lastScene.clear();
    SceneLoader::_asyncOperation.reset();
    SceneLoader::_sceneLoaderCoroutine = {};
});

// A null operation counts as finished, so callers may pass a load result on unchecked.
Platform::Routine WaitUntilDone(std::shared_ptr<Platform::AsyncOperation> operation) {
    while (operation && !operation->IsDone()) {
        co_await Platform::NextFrame();
    }
}

} // namespace

SceneLoader* SceneLoader::Instance() {
    (void)g_resetHook;
    if (!instance.IsLive()) {
        auto* object = Platform::SceneObject::Create("SceneLoader");
        // The loading routine runs on this object, so it has to survive the unloading of the
        // screen that asked for the change.
        Platform::DontDestroyOnLoad(object);
        instance = object->AddComponent<SceneLoader>();
    }
    return instance.Get();
}

void SceneLoader::Awake() {
    // Only the first loader fills this in; a name left by an earlier change is kept.
    if (_lastScene.empty()) {
        _lastScene = SceneManager::GetActiveScene()->Name();
    }
}

void SceneLoader::LoadSceneByName(const std::string& sceneName, float delay) {
    Instance()->RunLoadSceneAsyncCoroutine(sceneName, delay);
}

void SceneLoader::LoadNextScene(float delay) {
    int next = SceneManager::GetActiveScene()->BuildIndex() + 1;
    // On the last scene nothing happens: with 5 scenes, index 4 gives next 5, which fails the
    // test. An index of -1 gives 0 and is turned away as well.
    if (next > 0 && next < SceneManager::SceneCountInBuildSettings()) {
        LoadSceneByName(GetNameByBuildIndex(next), delay);
    }
}

void SceneLoader::LoadPreviousScene() {
    int previous = SceneManager::GetActiveScene()->BuildIndex() - 1;
    // The first scene has no predecessor, so index 0 gives -1 and the call does nothing.
    if (previous >= 0) {
        LoadSceneByName(GetNameByBuildIndex(previous));
    }
}

// An index outside the build list gives an empty name.
std::string SceneLoader::GetNameByBuildIndex(int index) {
    const auto& list = SceneManager::BuildList();
    if (index < 0 || index >= static_cast<int>(list.size())) {
        return {};
    }
    return SceneManager::NameFromPath(list[static_cast<std::size_t>(index)]);
}

void SceneLoader::StartCleaning() {
    Platform::Resources::UnloadUnusedAssets();
}

void SceneLoader::RunLoadSceneAsyncCoroutine(const std::string& sceneName, float delay) {
    Log::Info("RunSceneLoader " + sceneName);
    if (_sceneLoaderCoroutine.IsRunning()) {
        return;
    }
    // The loader expects names that exist; an unknown one would leave the child on the transition screen.
    if (SceneManager::BuildIndexOf(sceneName) < 0) {
        Log::Error("Scene '" + sceneName + "' is not in the build list; staying on the current screen");
        return;
    }
    _sceneLoaderCoroutine = StartRoutine(LoadSceneAsyncCoroutine(sceneName, delay));
}

// The name is copied into the routine because the caller's string may be gone by the time a wait
// ends.
Platform::Routine SceneLoader::LoadSceneAsyncCoroutine(std::string sceneName, float delayTime) {
    Log::Info("Target scene is " + sceneName);
    if (delayTime > 0) {
        co_await Platform::WaitForSeconds(delayTime); // no delay: the transition shows in this very frame
    }

    Log::Info("Start Transition Scene loading");
    if (!SceneManager::IsSceneLoaded(TRANSITION_SCENE)) {
        co_await WaitUntilDone(SceneManager::LoadSceneAsync(TRANSITION_SCENE, Platform::LoadSceneMode::Single));
    }

    Log::Info("Transition Scene is loaded");
    Log::Info("Start last Scene unloading");
    // The recorded screen may already be gone, for instance after the Single load above.
    if (SceneManager::IsSceneLoaded(_lastScene)) {
        auto unload =
            SceneManager::UnloadSceneAsync(_lastScene, Platform::UnloadSceneOptions::UnloadAllEmbeddedSceneObjects);
        // A refused unload is only logged; the change carries on to the target.
        if (!unload) {
            Log::Warning("lastSceneUnloadOperation is Null");
        } else {
            co_await WaitUntilDone(unload);
        }
    }

    Log::Info("Unload previous scene is done");
    Log::Info("Start cleaning");
    // Comes after the unload, when the old screen no longer holds on to its assets.
    StartCleaning();

    // Recorded before the load begins, so the next change knows which screen to unload.
    _lastScene = sceneName;
    Log::Info("Start target scene loading");
    _asyncOperation = SceneManager::LoadSceneAsync(sceneName, Platform::LoadSceneMode::Single);
    auto operation = _asyncOperation;
    if (operation) {
        operation->SetAllowSceneActivation(false);
        // The handler owns its copy of the name, since it can run after this routine has ended.
        operation->Completed.AddListener([sceneName](Platform::AsyncOperation&) {
            SceneManager::SetActiveScene(SceneManager::GetSceneByName(sceneName));
        });
        // Waits on progress and not on IsDone, because activation is held back until after this
        // loop.
        while (operation->Progress() < ACTIVATION_PROGRESS) {
            co_await Platform::NextFrame();
        }
    }

    Log::Info("Start target scene is almost done (> 90%)");
    Log::Info("Target scene Activation");
    if (operation) {
        operation->SetAllowSceneActivation(true);
    }
    // Clearing the handle reopens the loader for requests, even if the target is still activating.
    _sceneLoaderCoroutine = {};
    _asyncOperation.reset();
}

} // namespace Coloring1::Common
