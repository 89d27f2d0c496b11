#pragma once
// SceneLoader: the one process-wide loader that performs every change of screen.
//
// A change shows the light "Transition" scene, unloads the previous screen, releases resources no scene
// uses, loads the target with its activation held back and lets it activate once its progress reaches
// 0.85. A request made while a change is running is dropped (there is no queue); a name that is not in
// the build list is refused at once and leaves the current screen in place.

#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>

namespace Coloring1::Common {

class SceneLoader : public Platform::Component {
public:
    static SceneLoader* Instance();

    static void LoadSceneByName(const std::string& sceneName) { LoadSceneByName(sceneName, 0); }
    static void LoadSceneByName(const std::string& sceneName, float delay);
    static void LoadNextScene() { LoadNextScene(0); }
    static void LoadNextScene(float delay);
    static void LoadPreviousScene();
    static std::string GetNameByBuildIndex(int index);
    static void StartCleaning();
    // True from a request until the target activates; a request made meanwhile is dropped.
    static bool IsLoading() { return _sceneLoaderCoroutine.IsRunning(); }

    static constexpr const char* TRANSITION_SCENE = "Transition";
    static constexpr float ACTIVATION_PROGRESS = 0.85f;

    static inline Platform::Ref<SceneLoader> instance;
    static inline std::string _lastScene;
    static inline std::shared_ptr<Platform::AsyncOperation> _asyncOperation;
    static inline Platform::RoutineHandle _sceneLoaderCoroutine;

protected:
    void Awake() override;

private:
    void RunLoadSceneAsyncCoroutine(const std::string& sceneName, float delay);
    static Platform::Routine LoadSceneAsyncCoroutine(std::string sceneName, float delayTime);
};

} // namespace Coloring1::Common
