/*
 * Owns a scene's root objects and lists those not yet marked destroyed, so the list can be shorter
 * than RootCount().
 */
#include "platform/core/Scene.h"

#include "platform/core/SceneObject.h"

namespace Platform {

Scene::Scene(std::string name, std::string path, int buildIndex)
    : _name(std::move(name)), _path(std::move(path)), _buildIndex(buildIndex) {}

// Defined here because destroying the roots needs the complete SceneObject type.
Scene::~Scene() = default;

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    roots.reserve(_roots.size());
    for (auto& root : _roots) {
        if (!root->IsDestroyed()) {
            roots.push_back(root.get());
        }
    }
    return roots;
}

} // namespace Platform
