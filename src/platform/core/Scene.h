#pragma once
// Scene: a set of root objects built by a registered builder. Loaded scenes are live (their objects can
// be active); a scene being loaded is not, so its builder can set up objects before any Awake.

#include <memory>
#include <string>
#include <vector>

namespace Platform {

class SceneObject;

class Scene {
public:
    Scene(std::string name, std::string path, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    const std::string& Path() const { return _path; }
    int BuildIndex() const { return _buildIndex; }
    bool IsLoaded() const { return _loaded; }
    bool IsPersistent() const { return _buildIndex == PERSISTENT_INDEX; }

    std::vector<SceneObject*> RootObjects() const;
    int RootCount() const { return static_cast<int>(_roots.size()); }

    // Keeps a resource alive while the scene is loaded.
    void Retain(std::shared_ptr<const void> resource) { _retained.push_back(std::move(resource)); }

    static constexpr int PERSISTENT_INDEX = -2;

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Lifecycle;

    std::string _name;
    std::string _path;
    int _buildIndex;
    bool _loaded = false;
    std::vector<std::unique_ptr<SceneObject>> _roots;
    std::vector<std::shared_ptr<const void>> _retained;
};

} // namespace Platform
