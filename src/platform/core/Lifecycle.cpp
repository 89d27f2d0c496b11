/*
 * Turns changes in the object tree into component callbacks and keeps the lists that the frame
 * loop walks. Activation enters a component in the update lists and queues its Start; deactivation
 * takes it out and stops its routines. Destruction goes in steps: mark and queue, tear down with
 * callbacks, then free the memory. The lists and queues form one shared state, and flags and slots
 * are set before a callback runs, because the callback may re-enter this code.
 */
#include "platform/core/Lifecycle.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <vector>

namespace Platform {
namespace {

// The updater lists hold raw pointers, and a component stores its index as its slot. The queues
// hold Ref, so an entry whose target has gone reads as null.
struct LifecycleState {
    std::vector<Component*> updaters;
    std::vector<Component*> lateUpdaters;
    bool updaterHoles = false;
    bool lateUpdaterHoles = false;
    std::vector<Ref<Component>> pendingStart;
    std::vector<Ref<Object>> destroyQueue;
    std::vector<std::unique_ptr<SceneObject>> buriedObjects;
    std::vector<std::unique_ptr<Component>> buriedComponents;
};

LifecycleState& L() {
    static LifecycleState state;
    return state;
}

using Callback = void (Component::*)();

// A throwing callback is logged with the object's path; the caller goes on with the next component.
void Invoke(Component& component, Callback callback, const char* name) {
    try {
        (component.*callback)();
    } catch (const std::exception& error) {
        Log::Error("Exception in " + component.TypeName() + "." + name + ": " + error.what(), &component);
    } catch (...) {
        Log::Error("Unknown exception in " + component.TypeName() + "." + name, &component);
    }
}

std::vector<Component*> ComponentsOf(const SceneObject& object) {
    std::vector<Component*> list;
    list.reserve(object.Components().size());
    for (auto& component : object.Components()) {
        list.push_back(component.get());
    }
    return list;
}

void Register(std::vector<Component*>& list, int& slot, Component* component) {
    slot = static_cast<int>(list.size());
    list.push_back(component);
}

// Nulls the entry instead of erasing it: a callback may do this in the middle of an update loop,
// where erasing would shift later components and skip one. Slot -1 means not registered, so a
// second call changes nothing.
void Unregister(std::vector<Component*>& list, int& slot, bool& holes) {
    if (slot >= 0 && slot < static_cast<int>(list.size())) {
        list[static_cast<std::size_t>(slot)] = nullptr;
        holes = true;
    }
    slot = -1;
}

} // namespace

// Component internals are reached through this friend class.
class LifecycleAccess {
public:
    static void Enable(Component& c) {
        auto& l = L();
        // Set before OnEnable, so that a Deactivate from inside it finds the component enabled and
        // runs Disable.
        c._enabledCalled = true;
        if (c._flags.update) {
            Register(l.updaters, c._updateSlot, &c);
        }
        if (c._flags.lateUpdate) {
            Register(l.lateUpdaters, c._lateUpdateSlot, &c);
        }
        // Disabling leaves the queue entry in place; without _startQueued, a disable and enable
        // before the first Start would queue the component twice.
        if (!c._started && !c._startQueued) {
            c._startQueued = true;
            l.pendingStart.emplace_back(&c);
        }
        Invoke(c, &Component::OnEnable, "OnEnable");
    }
    static void Disable(Component& c) {
        auto& l = L();
        c._enabledCalled = false;
        Unregister(l.updaters, c._updateSlot, l.updaterHoles);
        Unregister(l.lateUpdaters, c._lateUpdateSlot, l.lateUpdaterHoles);
        Invoke(c, &Component::OnDisable, "OnDisable");
    }
    static void Awaken(Component& c) {
        if (c._awoken) {
            return;
        }
        c._awoken = true;
        Invoke(c, &Component::Awake, "Awake");
    }
    static void Activate(Component& c) {
        if (c.IsDestroyed()) {
            return;
        }
        Awaken(c);
        // Awake may have disabled the component, deactivated its object or destroyed it, so the
        // conditions are read after it has run.
        if (c._enabled && !c._enabledCalled && c._owner->ActiveInHierarchy() && !c.IsDestroyed()) {
            Enable(c);
        }
    }
    static void Deactivate(Component& c) {
        if (c._enabledCalled) {
            Disable(c);
        }
        RoutineScheduler::StopAllOf(&c);
    }
    // A component already disabled, as after DeactivateSubtree, gets no second OnDisable. One that
    // was not awoken gets no OnDestroy.
    static void TearDown(Component& c) {
        Deactivate(c);
        if (c._awoken) {
            c._awoken = false; // OnDestroy runs once
            Invoke(c, &Component::OnDestroy, "OnDestroy");
        }
    }
    static bool Started(const Component& c) { return c._started; }
    static void RunStart(Component& c) {
        c._startQueued = false;
        if (c._started || !c._enabledCalled) {
            return; // disabled before its Start: queued again when enabled
        }
        // Set before the call, so a Start that throws is not tried again and Update still follows.
        c._started = true;
        Invoke(c, &Component::Start, "Start");
    }
    static void SetUpdateSlot(Component& c, int slot, bool late) { (late ? c._lateUpdateSlot : c._updateSlot) = slot; }
    static void MarkDestroyed(Object& o) { o._destroyRequested = true; }
};

namespace {

// Closes the gaps in order and rewrites the slots: [A, null, B] becomes [A, B], and B's slot goes
// from 2 to 1. With a stale slot, a later Unregister could null another component's entry.
void Compact(std::vector<Component*>& list, bool& holes, bool late) {
    if (!holes) {
        return;
    }
    holes = false;
    std::size_t out = 0;
    for (auto* component : list) {
        if (component) {
            LifecycleAccess::SetUpdateSlot(*component, static_cast<int>(out), late);
            list[out++] = component;
        }
    }
    list.resize(out);
}

// A destroyed object's routines stop at once, without running further; the rest waits for the end of frame.
void MarkSubtreeDestroyed(SceneObject& object) {
    LifecycleAccess::MarkDestroyed(object);
    for (auto& component : object.Components()) {
        LifecycleAccess::MarkDestroyed(*component);
        RoutineScheduler::StopAllOf(component.get());
    }
    for (auto* child : object.Children()) {
        MarkSubtreeDestroyed(*child);
    }
}

// OnDisable of the whole subtree first, then OnDestroy, so that no OnDestroy sees a half-enabled tree.
void DeactivateSubtree(SceneObject& object, std::vector<SceneObject*>& visited) {
    visited.push_back(&object);
    for (auto* component : ComponentsOf(object)) {
        LifecycleAccess::Deactivate(*component);
    }
    for (auto* child : object.Children()) {
        DeactivateSubtree(*child, visited);
    }
}

} // namespace

void Lifecycle::RefreshActive(SceneObject& object) {
    bool active = object.ComputeActive();
    if (active == object._activeInHierarchy) {
        return;
    }
    // Stored before the callbacks, so a nested call for the same object compares with the new
    // state and does not repeat the walk.
    object._activeInHierarchy = active;
    // Snapshots: callbacks may add or remove components and children.
    for (auto* component : ComponentsOf(object)) {
        if (active) {
            if (!object._activeInHierarchy) {
                break; // a callback deactivated the object again
            }
            LifecycleAccess::Activate(*component);
        } else {
            LifecycleAccess::Deactivate(*component);
        }
    }
    for (auto* child : object.Children()) {
        // A callback may have moved the child to another parent; it is then left alone here.
        if (child->Parent() == &object) {
            RefreshActive(*child);
        }
    }
}

void Lifecycle::OnAttached(Component& component) {
    if (component.sceneObject().ActiveInHierarchy()) {
        LifecycleAccess::Activate(component);
    }
}

void Lifecycle::SetEnabled(Component& component, bool enabled) {
    auto& object = component.sceneObject();
    // Nothing runs on an inactive object; Activate reads the component's _enabled flag later, when
    // the object becomes active.
    if (!object.ActiveInHierarchy() || component.IsDestroyed()) {
        return;
    }
    if (enabled) {
        LifecycleAccess::Activate(component);
    } else {
        LifecycleAccess::Deactivate(component);
    }
}

void Lifecycle::RunStartAndUpdate() {
    auto& l = L();
    // Start may enable more components; they start in this same pass.
    for (std::size_t i = 0; i < l.pendingStart.size(); ++i) {
        if (auto* component = l.pendingStart[i].Get()) {
            LifecycleAccess::RunStart(*component);
        }
    }
    l.pendingStart.clear();

    // Components registered during the loop are appended and first updated next frame, after their Start.
    std::size_t count = l.updaters.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = l.updaters[i];
        if (component && LifecycleAccess::Started(*component)) {
            Invoke(*component, &Component::Update, "Update");
        }
    }
    Compact(l.updaters, l.updaterHoles, false);
}

void Lifecycle::RunLateUpdate() {
    auto& l = L();
    std::size_t count = l.lateUpdaters.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = l.lateUpdaters[i];
        // A component enabled during this frame's Update is already in this list, but its Start
        // runs next frame; until then it is skipped.
        if (component && LifecycleAccess::Started(*component)) {
            Invoke(*component, &Component::LateUpdate, "LateUpdate");
        }
    }
    Compact(l.lateUpdaters, l.lateUpdaterHoles, true);
}

void Lifecycle::RequestDestroy(Object& object) {
    if (object.IsDestroyed()) {
        return;
    }
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) {
        MarkSubtreeDestroyed(*sceneObject);
    } else {
        LifecycleAccess::MarkDestroyed(object);
        if (auto* component = dynamic_cast<Component*>(&object)) {
            RoutineScheduler::StopAllOf(component);
        }
    }
    // Marking does not unregister: a component keeps its place in the update lists until it is
    // torn down.
    L().destroyQueue.emplace_back(&object);
}

void Lifecycle::TearDownAndBury(std::unique_ptr<SceneObject> object) {
    if (!object) {
        return;
    }
    MarkSubtreeDestroyed(*object);
    std::vector<SceneObject*> subtree;
    DeactivateSubtree(*object, subtree);
    for (auto* node : subtree) {
        node->_activeInHierarchy = false;
        // Lets ProcessDestroyQueue pass over a child queued on its own: with a parent and its
        // child both queued, parent first, the child is torn down with the parent and its entry is
        // skipped.
        node->_buried = true;
        for (auto* component : ComponentsOf(*node)) {
            LifecycleAccess::TearDown(*component);
        }
    }
    L().buriedObjects.push_back(std::move(object));
}

void Lifecycle::ProcessDestroyQueue() {
    auto& l = L();
    // OnDisable and OnDestroy may request more destruction. Those requests go to the emptied queue
    // while the batch is walked, and the loop takes them next.
    while (!l.destroyQueue.empty()) {
        auto batch = std::move(l.destroyQueue);
        l.destroyQueue.clear();
        for (auto& ref : batch) {
            Object* target = ref.Get();
            if (!target) {
                continue;
            }
            if (auto* object = dynamic_cast<SceneObject*>(target)) {
                if (!object->_buried) {
                    TearDownAndBury(object->DetachFromOwner());
                }
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                auto& owner = component->sceneObject();
                if (owner._buried) {
                    continue; // went with its object
                }
                LifecycleAccess::TearDown(*component);
                auto& list = owner._components;
                // Searched after TearDown, because OnDestroy may have changed the component list.
                for (auto it = list.begin(); it != list.end(); ++it) {
                    if (it->get() == component) {
                        l.buriedComponents.push_back(std::move(*it));
                        list.erase(it);
                        break;
                    }
                }
            }
        }
    }
    FreeBuried();
}

void Lifecycle::FreeBuried() {
    auto& l = L();
    // Destructors run no callbacks, but may release resources that log; move out first.
    auto objects = std::move(l.buriedObjects);
    // The locals are destroyed at the end of the function, last declared first: components removed
    // singly go before the objects.
    auto components = std::move(l.buriedComponents);
    l.buriedObjects.clear();
    l.buriedComponents.clear();
}

// Runs no OnDisable or OnDestroy and leaves the slots in surviving components as they are, so
// objects have to be torn down first.
void Lifecycle::Reset() {
    auto& l = L();
    l.updaters.clear();
    l.lateUpdaters.clear();
    l.updaterHoles = false;
    l.lateUpdaterHoles = false;
    l.pendingStart.clear();
    l.destroyQueue.clear();
    FreeBuried();
}

// Null entries count until the next Compact, so right after a component is disabled the number has
// not yet dropped.
std::size_t Lifecycle::UpdaterCount() {
    return L().updaters.size();
}

} // namespace Platform
