#pragma once
// Lifecycle: the engine side of components — activation walks, the Start queue, the Update and
// LateUpdate lists, deferred destruction. Internal to core; application code uses SceneObject,
// Component and Destroy.

#include <memory>

namespace Platform {

class Component;
class Object;
class Scene;
class SceneObject;

class Lifecycle {
public:
    // Recomputes "active in hierarchy" below `object` and runs Awake/OnEnable or OnDisable as it changes.
    static void RefreshActive(SceneObject& object);
    static void OnAttached(Component& component);
    static void SetEnabled(Component& component, bool enabled);

    static void RunStartAndUpdate();
    static void RunLateUpdate();

    static void RequestDestroy(Object& object);
    // Runs OnDisable and OnDestroy below `object` at once and keeps its memory until the end of the frame.
    static void TearDownAndBury(std::unique_ptr<SceneObject> object);
    static void ProcessDestroyQueue();
    static void FreeBuried();
    static void Reset();

    static std::size_t UpdaterCount();
};

} // namespace Platform
