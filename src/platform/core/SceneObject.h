#pragma once
// SceneObject: a named node of a scene with a transform, children and components.
//
// Index: creation · activity · hierarchy · components · lookup across scenes · destruction.
//
// Ownership: a parent owns its children, a scene owns its roots. Memory is released only at the end of a
// frame (Destroy, scene unloads), so a raw pointer taken during a frame stays valid for that frame; keep a
// `Ref<T>` across frames.
//
// Lifecycle: a component's Awake and OnEnable run inside AddComponent, Instantiate and SetActive(true)
// when the object is active in the hierarchy; otherwise when it first becomes active. While a scene or a
// prefab is being built its objects are not active yet, so builders set fields before Awake runs.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Scene;

class SceneObject final : public Object {
public:
    // A root of the scene being built (or of the active scene), or a child of `parent`.
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    ~SceneObject() override;

    const std::string& Name() const override { return _name; }
    // Written into the name's own storage: a pooled object renamed at each use allocates nothing once grown.
    void SetName(std::string_view name) { _name.assign(name); }
    std::string Path() const override;
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    // --- activity
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // --- hierarchy (sibling order is drawing and layout order)
    SceneObject* Parent() const { return _parent; }
    // Keeps the world position, rotation and scale when `worldPositionStays`.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    SceneObject* GetChild(int index) const;
    std::vector<SceneObject*> Children() const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const SceneObject* ancestor) const;
    // A descendant by relative path "Child/Grandchild".
    SceneObject* Find(std::string_view path) const;
    // The scene of the root; the persistent scene for objects that survive scene changes.
    Scene* GetScene() const;

    // --- components
    template <typename T, typename... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Platform::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), Component::UpdateFlagsOf<T>());
        return raw;
    }
    template <typename T> T* GetComponent() const {
        for (auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyed()) {
                return typed;
            }
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyed()) {
                result.push_back(typed);
            }
        }
        return result;
    }
    // Self first, then the descendants depth first; inactive objects only when asked.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) {
            return nullptr;
        }
        if (auto* own = GetComponent<T>()) {
            return own;
        }
        for (auto& child : _children) {
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) {
            return;
        }
        for (auto* own : GetComponents<T>()) {
            out.push_back(own);
        }
        for (auto& child : _children) {
            child->GetComponentsInChildren<T>(out, includeInactive);
        }
    }
    // Self first, then the ancestors.
    template <typename T> T* GetComponentInParent() const {
        for (auto* node = this; node; node = node->_parent) {
            if (auto* found = node->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Lifecycle;
    friend class LifecycleAccess;
    friend class Component;
    friend class Resources;

    explicit SceneObject(std::string name);
    void Attach(std::unique_ptr<Component> component, Component::UpdateFlags flags);
    std::unique_ptr<SceneObject> DetachFromOwner();
    void AdoptChild(std::unique_ptr<SceneObject> child, int index);
    bool ComputeActive() const;

    std::string _name;
    std::string _tag;
    Transform _transform;
    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr; // set on roots only
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _staging = false; // a prefab being built: inactive until placed
    bool _buried = false;  // torn down; memory released at the end of the frame
};

// Asks for the destruction of an object or a component at the end of the frame. Twice is harmless.
void Destroy(Object* object);
// Moves a root object (or the root of `object`) to the persistent scene, which no scene change unloads.
void DontDestroyOnLoad(SceneObject* object);

// The first live component of type T on an active object across the loaded scenes.
template <typename T> T* FindObjectOfType(bool includeInactive = false);

template <typename T> T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _owner->GetComponentInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent() const {
    return _owner->GetComponentInParent<T>();
}

} // namespace Platform

#include "platform/core/SceneManager.h"

namespace Platform {

template <typename T> T* FindObjectOfType(bool includeInactive) {
    for (auto* scene : SceneManager::LoadedScenesAndPersistent()) {
        for (auto* root : scene->RootObjects()) {
            if (auto* found = root->template GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace Platform
