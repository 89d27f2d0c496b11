#pragma once
// A store of one object of a model type T under a name: JSON file, XML file or Prefs record.

#include <optional>

namespace Persistence {

template <class T> class IDataLoader {
public:
    virtual ~IDataLoader() = default;
    // The stored object, or none (no file, an empty file, or a damaged one that was kept aside).
    virtual std::optional<T> Load() = 0;
};

template <class T> class IDataSaver {
public:
    virtual ~IDataSaver() = default;
    // Stores `data`; file stores write on their writer thread and return at once.
    virtual void Save(const T& data) = 0;
};

template <class T> class IPersistence : public IDataLoader<T>, public IDataSaver<T> {};

} // namespace Persistence
