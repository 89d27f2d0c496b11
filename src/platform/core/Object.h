#pragma once
// Object: the base of scene objects and components. It carries a name, an instance id and a life token,
// so that a `Ref<T>` (and a tween, a routine or a task) can tell that the object is gone without touching it.

#include <memory>
#include <string>

namespace Platform {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return _instanceId; }

    // The name shown in logs; a component answers with its scene object's name.
    virtual const std::string& Name() const = 0;
    // "Root/Child/Leaf", printed as the context of a log line.
    virtual std::string Path() const = 0;

    // True once Destroy was asked for (the memory stays until the end of the frame).
    bool IsDestroyed() const { return _destroyRequested; }

    // Expires when the object's memory is released.
    std::weak_ptr<const void> LifeToken() const { return _life; }

private:
    friend class LifecycleAccess;
    bool _destroyRequested = false;
    std::shared_ptr<const void> _life;
    int _instanceId;
};

// A non-owning reference that turns null when its object is released.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(T* object) : _object(object) { // NOLINT(google-explicit-constructor): a Ref stands where a pointer would
        if (object) {
            _life = object->LifeToken();
        }
    }

    T* Get() const { return _life.expired() ? nullptr : _object; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Alive and not waiting for its destruction at the end of the frame.
    bool IsLive() const {
        auto* object = Get();
        return object && !object->IsDestroyed();
    }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }

private:
    T* _object = nullptr;
    std::weak_ptr<const void> _life;
};

} // namespace Platform
