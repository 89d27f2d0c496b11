#pragma once
// Singleton<T>: a lazily created process-wide component. Instance() returns the live T found in the
// loaded scenes, or makes one on an object named "<T's full name> (Singleton)" that survives scene changes.

#include "platform/core/SceneObject.h"
#include "platform/core/TypeName.h"

#include <mutex>

namespace Coloring1::Common {

template <typename T> class Singleton : public Platform::Component {
public:
    static T* Instance() {
        // Recursive: T's Awake may ask for its own instance while it is being made.
        std::lock_guard lock(m_Lock);
        if (!m_Instance.IsLive()) {
            m_Instance = Platform::FindObjectOfType<T>();
        }
        if (!m_Instance.IsLive()) {
            auto* object = Platform::SceneObject::Create("New Object");
            T* created = object->AddComponent<T>();
            object->SetName(Platform::TypeName<T>() + " (Singleton)");
            Platform::DontDestroyOnLoad(object);
            m_Instance = created;
        }
        return m_Instance.Get();
    }

private:
    static inline std::recursive_mutex m_Lock;
    static inline Platform::Ref<T> m_Instance;
};

} // namespace Coloring1::Common
