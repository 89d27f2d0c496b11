/*
 * Finds resources by name, loads them at most once while they stay cached, and builds scene
 * objects from registered prefabs. A load looks in the cache first; on a miss it reads the file or
 * runs the loader registered for the type, then stores the result and hands it to the scene that
 * receives new objects. Failures are logged and not cached, so a later request tries again.
 * Prefabs and loaders must be registered before they are asked for, and all of it lives in one
 * shared state.
 */
#include "platform/core/Resources.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/RegularFile.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

namespace Platform {
namespace {

using Loader = std::function<std::shared_ptr<void>(const std::string&)>;

struct ResourceState {
    std::unordered_map<std::string, std::function<void(SceneObject&)>> prefabs;
    std::unordered_map<std::type_index, Loader> loaders;
    // The type is part of the key, so resources of different types may share a name.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    int pending = 0;
};

// Made on first use, so registration from another file's static initializer finds it ready.
ResourceState& R() {
    static ResourceState state;
    return state;
}

void RetainInCurrentScene(const std::shared_ptr<void>& resource) {
    if (resource) {
        SceneManager::SceneForNewObjects()->Retain(resource);
    }
}

// Keeps the name relative to the assets folder: an absolute path would replace the folder when
// joined, and ".." could climb out of it. The test is plain text, so "a..b" is refused too, while
// "menu/main" passes.
bool IsSafeName(const std::string& name) {
    return !name.empty() && name.find("..") == std::string::npos && name.front() != '/';
}

} // namespace

void Resources::RegisterPrefab(const std::string& name, std::function<void(SceneObject&)> build) {
    R().prefabs[name] = std::move(build);
}

Prefab Resources::LoadPrefab(const std::string& name) {
    auto it = R().prefabs.find(name);
    if (it == R().prefabs.end()) {
        Log::Error("Resource not found: prefab '" + name + "'");
        return {};
    }
    return Prefab{name, it->second};
}

std::shared_ptr<const DataAsset> Resources::LoadData(const std::string& name) {
    auto key = std::make_pair(std::type_index(typeid(DataAsset)), name);
    auto& cache = R().cache;
    if (auto it = cache.find(key); it != cache.end()) {
        return std::static_pointer_cast<const DataAsset>(it->second);
    }
    if (!IsSafeName(name)) {
        Log::Error("Resource name refused: '" + name + "'");
        return nullptr;
    }
    auto path = Paths::AssetsPath() / (name + ".json");
    auto text = RegularFile::ReadIfPresent(path, MAX_DATA_BYTES);
    if (text.IsError()) {
        Log::Error("Resource refused: data asset '" + name + "': " + text.GetError().Message());
        return nullptr;
    }
    // No error but no text either means that the file is missing, which is logged apart from a
    // file that was refused.
    if (!*text) {
        Log::Error("Resource not found: data asset '" + name + "' (" + path.string() + ")");
        return nullptr;
    }
    auto asset = std::make_shared<DataAsset>(name, path, std::move(**text));
    cache[key] = asset;
    RetainInCurrentScene(asset);
    return asset;
}

// One loader per type; a later registration replaces the earlier one.
void Resources::RegisterErased(std::type_index type, Loader loader) {
    R().loaders[type] = std::move(loader);
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, const std::string& name) {
    auto& state = R();
    auto key = std::make_pair(type, name);
    if (auto it = state.cache.find(key); it != state.cache.end()) {
        return it->second;
    }
    auto loader = state.loaders.find(type);
    if (loader == state.loaders.end()) {
        Log::Error("No loader for resource '" + name + "'");
        return nullptr;
    }
    // A loader reports failure by returning null, and that null must not reach the cache, or later
    // requests would get it as a hit.
    auto resource = loader->second(name);
    if (!resource) {
        Log::Error("Resource not found: '" + name + "'");
        return nullptr;
    }
    state.cache[key] = resource;
    RetainInCurrentScene(resource);
    return resource;
}

int Resources::UnloadUnusedAssets() {
    int released = 0;
    auto& cache = R().cache;
    for (auto it = cache.begin(); it != cache.end();) {
        // A count of 1 means that the cache holds the last owning reference. Anything still held
        // elsewhere, by a scene for example, stays cached.
        if (it->second.use_count() == 1) {
            // Erasing invalidates this iterator, so the loop goes on from the one that erase
            // returns.
            it = cache.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

int Resources::CachedCount() {
    return static_cast<int>(R().cache.size());
}

void Resources::AddPending(int delta) {
    // Never drops below zero: with 1 pending, a delta of -3 gives 0. A load that reports its end
    // after Reset therefore cannot push the count negative.
    R().pending = std::max(0, R().pending + delta);
}

int Resources::PendingCount() {
    return R().pending;
}

// Loaders stay registered, while prefabs must be registered again. Clearing the cache drops only
// its own references; a resource held elsewhere lives on.
void Resources::Reset() {
    R().pending = 0;
    R().cache.clear();
    R().prefabs.clear();
}

SceneObject* Resources::Instantiate(const Prefab& prefab, SceneObject* parent, const Vector3* position,
                                    const Quaternion* rotation) {
    if (!prefab) {
        Log::Error("Instantiate of an empty prefab");
        return nullptr;
    }
    // Built while staged, so that every field is set before the first Awake.
    auto* root = SceneObject::Create(prefab.name + "(Clone)", parent);
    // Both flags are set before the builder runs, so that what it adds meets a staged, inactive
    // root.
    root->_staging = true;
    root->_activeInHierarchy = false;
    try {
        prefab.build(*root);
    } catch (const std::exception& error) {
        Log::Error("Building prefab '" + prefab.name + "' failed: " + error.what());
    }
    // Applied after the builder, so the caller's position and rotation win over what the prefab
    // set.
    if (position) {
        root->transform().SetPosition(*position);
    }
    if (rotation) {
        root->transform().SetRotation(*rotation);
    }
    // Staging must end before the refresh, which then works out the active state from the finished
    // object.
    root->_staging = false;
    Lifecycle::RefreshActive(*root);
    return root;
}

} // namespace Platform
