#pragma once
// SceneManager: the build list, registered scene builders, loading and unloading.
//
// Loading is asynchronous: the builder runs in the first scene-operation phase after the request (the same
// frame when asked during Update or earlier), progress then holds at 0.9 while activation is held back, and
// the scene activates (Awake and OnEnable of all its objects, then Start before their first Update) as soon
// as it is allowed. A single load replaces all loaded scenes at activation. Operations run one after the
// other in request order.

#include "platform/core/AsyncOperation.h"
#include "platform/core/Event.h"
#include "platform/core/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LoadSceneMode { Single, Additive };
enum class UnloadSceneOptions { None, UnloadAllEmbeddedSceneObjects };

using SceneBuilder = std::function<void(Scene& scene)>;

class SceneObject;

class SceneManager {
public:
    // `path` as in the build list: "Scenes/MainMenu.scene"; the scene's name is "MainMenu".
    static void RegisterScene(const std::string& path, SceneBuilder builder);
    static void SetBuildList(std::vector<std::string> paths);
    static const std::vector<std::string>& BuildList();
    static int SceneCountInBuildSettings() { return static_cast<int>(BuildList().size()); }
    // The text after the last "/" and before the last ".".
    static std::string NameFromPath(std::string_view path);
    static int BuildIndexOf(std::string_view nameOrPath);

    // Synchronous: builds and activates at once. Unknown names log an error and change nothing.
    static Scene* LoadScene(std::string_view nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view nameOrPath,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // No operation (nullptr) for a scene that is not loaded or is the only loaded scene.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name,
                                                            UnloadSceneOptions options = UnloadSceneOptions::None);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene,
                                                            UnloadSceneOptions options = UnloadSceneOptions::None);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    static bool IsSceneLoaded(std::string_view name) { return GetSceneByName(name) != nullptr; }
    static int SceneCount();
    static Scene* GetSceneAt(int index);
    static std::vector<Scene*> LoadedScenes();
    // The loaded scenes and the persistent scene of objects that survive scene changes.
    static std::vector<Scene*> LoadedScenesAndPersistent();
    static Scene* PersistentScene();
    // Where new root objects go: the scene being built, else the active scene.
    static Scene* SceneForNewObjects();

    static inline Event<Scene*, LoadSceneMode> sceneLoaded;
    static inline Event<Scene*> sceneUnloaded;
    static inline Event<Scene*, Scene*> activeSceneChanged;

    // Moves a root object into `scene` (used for objects that survive scene changes).
    static void MoveToScene(SceneObject* root, Scene* scene);

    // Engine internals.
    static void UpdateOperations();
    static void Reset();
    struct Internal;
};

} // namespace Platform
