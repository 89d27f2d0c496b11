#pragma once
// Resources: things looked up by name.
//  - Prefabs: named builder functions; Instantiate runs one and places the copy.
//  - Data assets: JSON files under assets/ ("config/URL Config" is assets/config/URL Config.json).
//  - Any other type through a loader registered for it (textures, clips: their layers register them).
// Loaded resources are cached and retained by the scene that loaded them; UnloadUnusedAssets releases
// every cached resource that nothing else holds any more.

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace Platform {

class SceneObject;

// A template object: `Build` fills the new root (name, components, children) before anything awakes.
struct Prefab {
    std::string name;
    std::function<void(SceneObject& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

class DataAsset {
public:
    DataAsset(std::string name, std::filesystem::path path, std::string text)
        : _name(std::move(name)), _path(std::move(path)), _text(std::move(text)) {}
    const std::string& Name() const { return _name; }
    const std::filesystem::path& Path() const { return _path; }
    const std::string& Text() const { return _text; }

private:
    std::string _name;
    std::filesystem::path _path;
    std::string _text;
};

class Resources {
public:
    static void RegisterPrefab(const std::string& name, std::function<void(SceneObject& root)> build);
    // An empty prefab (and an error line) for an unknown name.
    static Prefab LoadPrefab(const std::string& name);

    // nullptr (and an error line) when the file is missing or unreadable.
    static std::shared_ptr<const DataAsset> LoadData(const std::string& name);
    // The largest data asset read; a bigger file is refused with a line, not read into memory.
    static constexpr std::size_t MAX_DATA_BYTES = std::size_t{16} << 20;

    template <typename T> static void RegisterLoader(std::function<std::shared_ptr<T>(const std::string&)> loader) {
        RegisterErased(typeid(T), [loader = std::move(loader)](const std::string& name) -> std::shared_ptr<void> {
            return loader(name);
        });
    }
    template <typename T> static std::shared_ptr<T> Load(const std::string& name) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), name));
    }

    // Loads still finishing off the frame (pictures decoding on a worker). A scene does not activate while
    // any is pending, so it never shows half-loaded.
    static void AddPending(int delta);
    static int PendingCount();

    // Releases cached resources held by nothing but the cache; returns how many.
    static int UnloadUnusedAssets();
    static int CachedCount();
    static void Reset();

    static SceneObject* Instantiate(const Prefab& prefab, SceneObject* parent, const Vector3* position,
                                    const Quaternion* rotation);

private:
    static void RegisterErased(std::type_index type, std::function<std::shared_ptr<void>(const std::string&)> loader);
    static std::shared_ptr<void> LoadErased(std::type_index type, const std::string& name);
};

inline SceneObject* Instantiate(const Prefab& prefab, SceneObject* parent = nullptr) {
    return Resources::Instantiate(prefab, parent, nullptr, nullptr);
}
inline SceneObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                                SceneObject* parent = nullptr) {
    return Resources::Instantiate(prefab, parent, &position, &rotation);
}
// The component of type T on the new root, as the caller asked for it (nullptr when it has none).
template <typename T> T* Instantiate(const Prefab& prefab, SceneObject* parent = nullptr);
template <typename T>
T* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, SceneObject* parent = nullptr);

} // namespace Platform

#include "platform/core/SceneObject.h"

namespace Platform {
template <typename T> T* Instantiate(const Prefab& prefab, SceneObject* parent) {
    auto* root = Instantiate(prefab, parent);
    return root ? root->GetComponent<T>() : nullptr;
}
template <typename T> T* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, SceneObject* parent) {
    auto* root = Instantiate(prefab, position, rotation, parent);
    return root ? root->GetComponent<T>() : nullptr;
}
} // namespace Platform
