#pragma once
// PrefsPersistence<T>: one object as the value "data" of a Prefs record (a BinMsg record when T is a record
// type). The record is loaded on first use from the persistent data folder.

#include "persistence/IPersistence.h"
#include "persistence/Prefs.h"

#include <optional>
#include <string>

namespace Persistence {

template <StorableValue T> class PrefsPersistence : public IPersistence<T> {
public:
    PrefsPersistence(std::string repositoryName, std::string categoryName)
        : _repositoryName(std::move(repositoryName)), _categoryName(std::move(categoryName)) {}

    Prefs::Data& Data() {
        if (!_data) {
            _data.emplace(Prefs::Load(_repositoryName, _categoryName, false));
        }
        return *_data;
    }

    std::optional<T> Load() override { return Data().template Find<T>(_key); }

    void Save(const T& data) override {
        Data().Set(_key, ValueConverter<T>::ToValue(data));
        Data().Save();
    }

private:
    std::optional<Prefs::Data> _data;
    std::string _repositoryName;
    std::string _categoryName;
    std::string _key = "data";
};

} // namespace Persistence
