/*
 * Builds and rearranges the tree of scene objects by moving owning pointers between two kinds of
 * list: a parent's children and a scene's roots. A child has _parent set and a root has _scene, so
 * re-parenting is a detach from one list followed by an insert into another. SetActive, SetParent
 * and Attach hand over to Lifecycle last, once links and flags are in place.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

#include <algorithm>

namespace Platform {

SceneObject::SceneObject(std::string name) : _name(std::move(name)), _transform(*this) {}

// Left to themselves, members die in reverse order of declaration, which would take the components
// before the children.
SceneObject::~SceneObject() {
    // Children first, then components, while the parent's memory is still there.
    _children.clear();
    _components.clear();
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name)));
    SceneObject* raw = object.get();
    if (parent) {
        parent->AdoptChild(std::move(object), parent->ChildCount());
    } else {
        Scene* scene = SceneManager::SceneForNewObjects();
        raw->_scene = scene;
        scene->_roots.push_back(std::move(object));
    }
    // Needs the link to the parent or scene made above. The flag is set directly, as a new object
    // has no components to notify.
    raw->_activeInHierarchy = raw->ComputeActive();
    return raw;
}

std::string SceneObject::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    Lifecycle::RefreshActive(*this);
}

// Reads the parent's cached flag rather than climbing to the root, so a parent must be refreshed
// before its children. A root follows its scene and stays inactive until that scene counts as
// loaded.
bool SceneObject::ComputeActive() const {
    if (!_activeSelf || _staging || _buried) {
        return false;
    }
    if (_parent) {
        return _parent->_activeInHierarchy;
    }
    return _scene && _scene->IsLoaded();
}

SceneObject* SceneObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return _children[static_cast<std::size_t>(index)].get();
}

std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> children;
    children.reserve(_children.size());
    for (auto& child : _children) {
        children.push_back(child.get());
    }
    return children;
}

int SceneObject::GetSiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : (_scene ? _scene->_roots : _children);
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// The index is the final position, since the object is taken out before it is put back: moving A
// from 0 to 2 in A B C D gives B C A D. Clamping lets SetAsLastSibling pass a huge index.
void SceneObject::SetSiblingIndex(int index) {
    auto* siblings = _parent ? &_parent->_children : (_scene ? &_scene->_roots : nullptr);
    if (!siblings) {
        return;
    }
    int from = GetSiblingIndex();
    int last = static_cast<int>(siblings->size()) - 1;
    int to = std::clamp(index, 0, last);
    if (from == to) {
        return;
    }
    auto self = std::move((*siblings)[static_cast<std::size_t>(from)]);
    siblings->erase(siblings->begin() + from);
    siblings->insert(siblings->begin() + to, std::move(self));
}

// An object counts as its own child here, which is how SetParent also refuses to put an object
// under itself.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (auto* node = this; node; node = node->_parent) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}

// Siblings may share a name, so a failed search below one match goes on to the next: with two
// children A, "A/B" is found even if only the second has a B.
SceneObject* SceneObject::Find(std::string_view path) const {
    auto slash = path.find('/');
    auto head = path.substr(0, slash);
    for (auto& child : _children) {
        if (child->_name == head && !child->IsDestroyed()) {
            if (slash == std::string_view::npos) {
                return child.get();
            }
            if (auto* found = child->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

Scene* SceneObject::GetScene() const {
    const SceneObject* root = this;
    while (root->_parent) {
        root = root->_parent;
    }
    return root->_scene;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == _parent) {
        return;
    }
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Cannot make an object a child of its own descendant", this);
        return;
    }
    // World values are derived through the current parents, and detaching clears _scene, so all
    // four are read first.
    Vector3 position = _transform.Position();
    Quaternion rotation = _transform.Rotation();
    Vector3 scale = _transform.LossyScale();
    Scene* scene = GetScene();

    auto self = DetachFromOwner();
    if (!self) {
        return;
    }
    if (parent) {
        parent->AdoptChild(std::move(self), parent->ChildCount());
    } else {
        if (!scene) {
            scene = SceneManager::SceneForNewObjects();
        }
        _scene = scene;
        scene->_roots.push_back(std::move(self));
    }
    if (worldPositionStays) {
        _transform.SetPosition(position);
        _transform.SetRotation(rotation);
        // World scale is the product along the parents: a world scale of 2 under a parent of 4
        // becomes 0.5 locally. An axis where the parent's scale is 0 keeps the world value
        // undivided.
        Vector3 parentScale = parent ? parent->_transform.LossyScale() : Vector3::One();
        auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
        _transform.SetLocalScale(
            {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    }
    Lifecycle::RefreshActive(*this);
}

std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    auto* siblings = _parent ? &_parent->_children : (_scene ? &_scene->_roots : nullptr);
    if (!siblings) {
        return nullptr;
    }
    for (auto it = siblings->begin(); it != siblings->end(); ++it) {
        if (it->get() == this) {
            // Moved out before the erase, which would otherwise destroy this object while its own
            // method is running. The caller then owns the whole subtree.
            auto self = std::move(*it);
            siblings->erase(it);
            _parent = nullptr;
            _scene = nullptr;
            return self;
        }
    }
    return nullptr;
}

void SceneObject::AdoptChild(std::unique_ptr<SceneObject> child, int index) {
    child->_parent = this;
    child->_scene = nullptr;
    index = std::clamp(index, 0, ChildCount());
    _children.insert(_children.begin() + index, std::move(child));
}

void SceneObject::Attach(std::unique_ptr<Component> component, Component::UpdateFlags flags) {
    component->_owner = this;
    component->_flags = flags;
    Component& added = *component;
    _components.push_back(std::move(component));
    Lifecycle::OnAttached(added);
}

void Destroy(Object* object) {
    if (object) {
        Lifecycle::RequestDestroy(*object);
    }
}

void DontDestroyOnLoad(SceneObject* object) {
    if (!object) {
        return;
    }
    // Scene membership belongs to the root, so asking for a grandchild takes its ancestors and
    // their other children along.
    while (object->Parent()) {
        object = object->Parent();
    }
    Scene* persistent = SceneManager::PersistentScene();
    if (object->GetScene() == persistent) {
        return;
    }
    object->SetParent(nullptr);
    SceneManager::MoveToScene(object, persistent);
}

} // namespace Platform
