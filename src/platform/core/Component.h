#pragma once
// Component: behaviour attached to a scene object.
//
// Lifecycle: Awake (once, when first active) -> OnEnable -> Start (once, before the first Update)
//   -> Update / LateUpdate each frame while enabled -> OnDisable (also on deactivation and destruction)
//   -> OnDestroy. Only components that override Update or LateUpdate are visited each frame.
// An exception thrown by a callback is logged with the object's path; the frame goes on.
//
// Routines belong to their component and stop, without running further, when its object is deactivated
// or destroyed, or when stopped by their handle.

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <string>
#include <type_traits>

namespace Platform {

class SceneObject;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    SceneObject& sceneObject() const { return *_owner; }
    Transform& transform() const;
    const std::string& Name() const override;
    std::string Path() const override;
    // "Namespace.Class" of the dynamic type.
    std::string TypeName() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;

    // Runs `routine` at once up to its first wait. Refused (logged, empty handle) on an inactive object.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Lifecycle;
    friend class LifecycleAccess;
    friend class RoutineScheduler;
    friend class RoutineSchedulerAccess;

    struct UpdateFlags {
        bool update = false;
        bool lateUpdate = false;
    };
    // A type overrides Update when &T::Update is not Component's own member. An override declared
    // private or protected cannot be named from here, which also means it exists.
    template <typename T> static constexpr UpdateFlags UpdateFlagsOf() {
        UpdateFlags flags{true, true};
        if constexpr (requires { &T::Update; }) {
            flags.update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        }
        if constexpr (requires { &T::LateUpdate; }) {
            flags.lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        }
        return flags;
    }

    SceneObject* _owner = nullptr;
    UpdateFlags _flags;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledCalled = false; // OnEnable ran and OnDisable has not
    bool _started = false;
    bool _startQueued = false;
    int _updateSlot = -1;
    int _lateUpdateSlot = -1;
    int _routineCount = 0;
};

} // namespace Platform

// Component's templates are defined at the end of SceneObject.h, where SceneObject is complete.
#include "platform/core/SceneObject.h"
