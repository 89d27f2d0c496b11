#pragma once
// BasePersistenceContainer<T>: a base for components that keep one store, made by the subclass on first
// access and kept for the component's life.

#include "persistence/IPersistence.h"

#include <memory>

namespace Persistence {

template <class T> class BasePersistenceContainer {
public:
    virtual ~BasePersistenceContainer() = default;

    IPersistence<T>& Persistence() {
        if (!_persistence) {
            _persistence = CreatePersistence();
        }
        return *_persistence;
    }

protected:
    virtual std::unique_ptr<IPersistence<T>> CreatePersistence() = 0;

private:
    std::unique_ptr<IPersistence<T>> _persistence;
};

} // namespace Persistence
