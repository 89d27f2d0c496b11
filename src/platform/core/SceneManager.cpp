/*
 * Builds, activates and unloads scenes, and keeps track of which one is active. A direct load
 * builds and activates within the call; asynchronous loads and unloads go into a queue that
 * UpdateOperations works through from the front, one step per call. Both ways meet in Activate and
 * UnloadNow, which raise the scene events. All of it shares the state behind M(), where the
 * persistent scene is held apart from the loaded ones.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace Platform {
namespace {

std::string IndexLabel(int buildIndex) {
    std::string label = "build index ";
    label += std::to_string(buildIndex);
    return label;
}

// One queued request. A load uses path, buildIndex, mode and scene; an unload uses only target.
// The operation is shared with the caller, who watches it for completion.
struct PendingOperation {
    enum class Kind { Load, Unload } kind = Kind::Load;
    std::string path;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    Scene* target = nullptr; // unload
    std::shared_ptr<AsyncOperation> operation;
    std::unique_ptr<Scene> scene; // built, waiting for activation
    // 0 until the scene is built, then 1 while it waits to be activated.
    int stage = 0;
};

// Owns the scenes; active and building are plain pointers. building is set only while a builder
// runs, and active may be null until a scene is needed.
struct ManagerState {
    std::vector<std::string> buildList;
    std::unordered_map<std::string, SceneBuilder> builders;
    std::vector<std::unique_ptr<Scene>> loaded;
    std::unique_ptr<Scene> persistent;
    std::vector<std::unique_ptr<Scene>> unloaded; // kept so that Scene pointers stay valid
    Scene* active = nullptr;
    Scene* building = nullptr;
    std::deque<PendingOperation> operations;
};

ManagerState& M() {
    static ManagerState state;
    return state;
}

} // namespace

struct SceneManager::Internal {
    static void SetActive(Scene* scene) {
        auto& m = M();
        if (m.active == scene) {
            return;
        }
        Scene* previous = m.active;
        // Stored before the event, so listeners that ask for the active scene get the new one.
        m.active = scene;
        SceneManager::activeSceneChanged.Invoke(previous, scene);
    }

    // Runs OnDisable/OnDestroy of every object of the scene and releases what it retained.
    static void TearDownScene(Scene& scene) {
        // The roots are moved out first, so callbacks that add or remove roots of this scene
        // cannot disturb the loop. Retained resources go last, because OnDisable and OnDestroy may
        // still use them.
        scene._loaded = false;
        auto roots = std::move(scene._roots);
        scene._roots.clear();
        for (auto& root : roots) {
            Lifecycle::TearDownAndBury(std::move(root));
        }
        scene._retained.clear();
    }

    static void UnloadNow(Scene* scene) {
        auto& m = M();
        auto it = std::find_if(m.loaded.begin(), m.loaded.end(), [&](auto& s) { return s.get() == scene; });
        // A queued unload can find its scene already gone, for example after a Single load ran in
        // between; it then does nothing.
        if (it == m.loaded.end()) {
            return;
        }
        // Taken out of the loaded list before teardown, so lookups made by OnDestroy no longer
        // find it. It moves to the unloaded list before the events, which keeps the pointer passed
        // to listeners valid.
        auto owned = std::move(*it);
        m.loaded.erase(it);
        TearDownScene(*owned);
        m.unloaded.push_back(std::move(owned));
        if (m.active == scene) {
            // The oldest remaining scene takes over, or none when the list is empty.
            SetActive(m.loaded.empty() ? nullptr : m.loaded.front().get());
        }
        SceneManager::sceneUnloaded.Invoke(scene);
    }

    // Returns a scene in any of these cases: without a builder it is empty, and after a standard
    // exception it holds whatever was built up to the throw.
    static std::unique_ptr<Scene> Build(const std::string& path, int buildIndex) {
        auto& m = M();
        auto scene = std::make_unique<Scene>(SceneManager::NameFromPath(path), path, buildIndex);
        auto builder = m.builders.find(path);
        if (builder == m.builders.end()) {
            Log::Error("Scene '" + path + "' has no builder; it loads empty");
            return scene;
        }
        // Saved and restored rather than set to null, since a builder may itself load another
        // scene.
        Scene* previous = m.building;
        m.building = scene.get();
        try {
            builder->second(*scene);
        } catch (const std::exception& error) {
            Log::Error("Building scene '" + scene->Name() + "' failed: " + error.what());
        }
        m.building = previous;
        return scene;
    }

    // Makes a built scene live: Awake and OnEnable of all its objects; Start comes before their first Update.
    static Scene* Activate(std::unique_ptr<Scene> scene, LoadSceneMode mode) {
        auto& m = M();
        if (mode == LoadSceneMode::Single) {
            // Unloads from the newest back. With A active and B added after it, B goes first, then
            // A; listeners see the active scene change from A to null and then, below, from null
            // to the new scene. The persistent scene is not in this list and survives.
            while (!m.loaded.empty()) {
                UnloadNow(m.loaded.back().get());
            }
        }
        Scene* raw = scene.get();
        // Must precede RefreshActive, because objects become active only in a live scene.
        raw->_loaded = true;
        m.loaded.push_back(std::move(scene));
        // An additive scene becomes active only when there is no active scene.
        if (mode == LoadSceneMode::Single || !m.active) {
            SetActive(raw);
        }
        // RootObjects returns a separate list, so an Awake that adds roots does not upset the
        // loop.
        for (auto* root : raw->RootObjects()) {
            Lifecycle::RefreshActive(*root);
        }
        SceneManager::sceneLoaded.Invoke(raw, mode);
        return raw;
    }

    // Objects made outside any loaded scene (tests, start-up) land in an untitled scene.
    static Scene* EnsureDefaultScene() {
        // Prefers an already loaded scene over making one. The untitled scene has build index -1
        // and raises activeSceneChanged, but not sceneLoaded.
        auto& m = M();
        if (!m.active) {
            if (!m.loaded.empty()) {
                SetActive(m.loaded.front().get());
            } else {
                auto scene = std::make_unique<Scene>("Untitled", "", -1);
                scene->_loaded = true;
                Scene* raw = scene.get();
                m.loaded.push_back(std::move(scene));
                SetActive(raw);
            }
        }
        return m.active;
    }

    // Accepts a full path or a bare name. When two listed paths share a name, the first one wins
    // and the other needs its full path. Returns -1 for no match, which CheckIndex turns into the
    // error line.
    static int ResolveBuildIndex(std::string_view nameOrPath) {
        const auto& list = M().buildList;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] == nameOrPath || SceneManager::NameFromPath(list[i]) == nameOrPath) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    static bool CheckIndex(int buildIndex, std::string_view requested) {
        if (buildIndex >= 0 && buildIndex < static_cast<int>(M().buildList.size())) {
            return true;
        }
        Log::Error("Scene '" + std::string(requested) +
                   "' couldn't be loaded because it has not been added to the build list");
        return false;
    }

    static void StepLoad(PendingOperation& op, bool& finished) {
        // The frame after the request builds the scene; it activates in that same frame when allowed, so a
        // light scene shows at once, and otherwise holds at 0.9 until its activation is allowed.
        if (op.stage == 0) {
            // Built once and then held in the queue entry, so later frames only repeat the
            // activation test below.
            op.scene = Build(op.path, op.buildIndex);
            op.operation->SetProgress(0.9f);
            op.stage = 1;
        }
        if (!op.operation->AllowSceneActivation() || Resources::PendingCount() > 0) {
            return; // pictures still decoding: the scene waits for them rather than show half-drawn
        }
        // Activation comes before Finish, so whoever waits for the operation finds the scene live.
        Activate(std::move(op.scene), op.mode);
        finished = true;
        op.operation->Finish();
    }
};

using I = SceneManager::Internal;

void SceneManager::RegisterScene(const std::string& path, SceneBuilder builder) {
    M().builders[path] = std::move(builder);
}

void SceneManager::SetBuildList(std::vector<std::string> paths) {
    M().buildList = std::move(paths);
}

const std::vector<std::string>& SceneManager::BuildList() {
    return M().buildList;
}

// Cuts the folders and the last extension. A dot counts only after the last slash:
// "scenes/Main.Menu.scene" gives "Main.Menu", while in "v1.2/Boot" the name starts at 5 and the
// dot is at 2, so the result is "Boot".
std::string SceneManager::NameFromPath(std::string_view path) {
    auto slash = path.rfind('/');
    auto start = slash == std::string_view::npos ? 0 : slash + 1;
    auto dot = path.rfind('.');
    auto end = dot == std::string_view::npos || dot < start ? path.size() : dot;
    return std::string(path.substr(start, end - start));
}

int SceneManager::BuildIndexOf(std::string_view nameOrPath) {
    return I::ResolveBuildIndex(nameOrPath);
}

Scene* SceneManager::LoadScene(std::string_view nameOrPath, LoadSceneMode mode) {
    int index = I::ResolveBuildIndex(nameOrPath);
    return I::CheckIndex(index, nameOrPath) ? LoadScene(index, mode) : nullptr;
}

// Finishes before it returns, Awake and OnEnable included. Unlike the asynchronous load, it does
// not wait for pending resources.
Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (!I::CheckIndex(buildIndex, IndexLabel(buildIndex))) {
        return nullptr;
    }
    const std::string path = M().buildList[static_cast<std::size_t>(buildIndex)];
    return I::Activate(I::Build(path, buildIndex), mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view nameOrPath, LoadSceneMode mode) {
    int index = I::ResolveBuildIndex(nameOrPath);
    return I::CheckIndex(index, nameOrPath) ? LoadSceneAsync(index, mode) : nullptr;
}

// Only queues the request; building starts when UpdateOperations reaches it. The path is copied
// now, so a later SetBuildList does not change what gets loaded.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (!I::CheckIndex(buildIndex, IndexLabel(buildIndex))) {
        return nullptr;
    }
    PendingOperation op;
    op.kind = PendingOperation::Kind::Load;
    op.path = M().buildList[static_cast<std::size_t>(buildIndex)];
    op.buildIndex = buildIndex;
    op.mode = mode;
    op.operation = std::make_shared<AsyncOperation>();
    // Copied out because op is moved into the queue on the next line.
    auto operation = op.operation;
    M().operations.push_back(std::move(op));
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name, UnloadSceneOptions options) {
    return UnloadSceneAsync(GetSceneByName(name), options);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene, UnloadSceneOptions) {
    auto& m = M();
    bool loaded = std::any_of(m.loaded.begin(), m.loaded.end(), [&](auto& s) { return s.get() == scene; });
    // Null is returned for a scene that is not loaded, the persistent one included, and when it is
    // the only loaded scene. The options have no effect.
    if (!scene || !loaded || m.loaded.size() < 2) {
        return nullptr;
    }
    PendingOperation op;
    op.kind = PendingOperation::Kind::Unload;
    op.target = scene;
    op.operation = std::make_shared<AsyncOperation>();
    auto operation = op.operation;
    m.operations.push_back(std::move(op));
    return operation;
}

// Handles only the front entry, one per call. A load held back by its activation flag or by
// pending resources therefore blocks everything queued behind it.
void SceneManager::UpdateOperations() {
    auto& m = M();
    if (m.operations.empty()) {
        return;
    }
    // The reference stays valid if callbacks queue further operations, because appending to a
    // deque does not move its elements.
    auto& op = m.operations.front();
    bool finished = false;
    if (op.kind == PendingOperation::Kind::Unload) {
        I::UnloadNow(op.target);
        finished = true;
        op.operation->Finish();
    } else {
        I::StepLoad(op, finished);
    }
    if (finished) {
        m.operations.pop_front();
    }
}

// Asking can itself create the untitled scene when nothing is loaded.
Scene* SceneManager::GetActiveScene() {
    return I::EnsureDefaultScene();
}

bool SceneManager::SetActiveScene(Scene* scene) {
    auto& m = M();
    bool loaded = std::any_of(m.loaded.begin(), m.loaded.end(), [&](auto& s) { return s.get() == scene; });
    // Null and the persistent scene are refused too, as neither is in the loaded list.
    if (!loaded) {
        return false;
    }
    I::SetActive(scene);
    return true;
}

// Matches name or path in load order, so of two loaded copies the earlier one is returned. The
// persistent scene is not searched.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& scene : M().loaded) {
        if (scene->Name() == name || scene->Path() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (auto& scene : M().loaded) {
        if (scene->BuildIndex() == buildIndex) {
            return scene.get();
        }
    }
    return nullptr;
}

int SceneManager::SceneCount() {
    return static_cast<int>(M().loaded.size());
}

Scene* SceneManager::GetSceneAt(int index) {
    auto& loaded = M().loaded;
    return index >= 0 && index < static_cast<int>(loaded.size()) ? loaded[static_cast<std::size_t>(index)].get()
                                                                 : nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> scenes;
    for (auto& scene : M().loaded) {
        scenes.push_back(scene.get());
    }
    return scenes;
}

std::vector<Scene*> SceneManager::LoadedScenesAndPersistent() {
    auto scenes = LoadedScenes();
    // Listed only if something has already asked for it; this call does not create it.
    if (M().persistent) {
        scenes.push_back(M().persistent.get());
    }
    return scenes;
}

// Made at the first request and live at once. It stays outside the loaded list, so SceneCount
// leaves it out and Single loads do not unload it.
Scene* SceneManager::PersistentScene() {
    auto& m = M();
    if (!m.persistent) {
        m.persistent = std::make_unique<Scene>("DontDestroyOnLoad", "", Scene::PERSISTENT_INDEX);
        m.persistent->_loaded = true;
    }
    return m.persistent.get();
}

Scene* SceneManager::SceneForNewObjects() {
    auto& m = M();
    // A running builder takes priority, so its objects land in the scene being built and not in
    // the active one.
    return m.building ? m.building : I::EnsureDefaultScene();
}

// Moves root objects only; a child is left where it is, since its parent owns it.
void SceneManager::MoveToScene(SceneObject* root, Scene* scene) {
    if (!root || root->Parent() || !scene) {
        return;
    }
    auto self = root->DetachFromOwner();
    if (!self) {
        return;
    }
    // The object's scene pointer and the owning list must change together, and before
    // RefreshActive, which has to see the new scene.
    root->_scene = scene;
    scene->_roots.push_back(std::move(self));
    Lifecycle::RefreshActive(*root);
}

// Unloads with the usual events and callbacks, then forgets everything, including the build list
// and builders, which must be registered again. Scene pointers held elsewhere are invalid
// afterwards.
void SceneManager::Reset() {
    auto& m = M();
    m.operations.clear();
    while (!m.loaded.empty()) {
        I::UnloadNow(m.loaded.back().get());
    }
    if (m.persistent) {
        I::TearDownScene(*m.persistent);
    }
    // Torn-down objects still carry a pointer to their scene, so they are freed before the scenes
    // themselves are.
    Lifecycle::FreeBuried();
    m.persistent.reset();
    m.unloaded.clear();
    m.active = nullptr;
    m.building = nullptr;
    m.buildList.clear();
    m.builders.clear();
}

} // namespace Platform
