#pragma once
// PersistenceFactory: the store of a model by persistence type. File stores live at
// <persistent data>/<catalogName>/<persistenceName>.txt; a Prefs store is the record <persistenceName> in
// the folder <catalogName>. None, NewtonJsonFile and any unknown value give indented JSON with automatic
// type names.

#include "persistence/FilePathExtension.h"
#include "persistence/FilePersistence.h"
#include "persistence/FileXmlPersistence.h"
#include "persistence/JsonConverter.h"
#include "persistence/NewtonJsonConverter.h"
#include "persistence/PersistenceType.h"
#include "persistence/PrefsPersistence.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace Persistence {

class PersistenceFactory {
public:
    static constexpr const char* EXTENSION = "txt";

    template <class T>
    static std::unique_ptr<IPersistence<T>> Create(const std::string& persistenceName, const std::string& catalogName,
                                                   PersistenceType persistenceType) {
        switch (persistenceType) {
        case PersistenceType::JsonFile:
            return CreateJsonFile<T>(persistenceName, catalogName);
        case PersistenceType::XmlFile:
            return CreateXmlFile<T>(persistenceName, catalogName);
        case PersistenceType::Prefs:
            return CreatePrefs<T>(persistenceName, catalogName);
        default:
            return CreateNewtonJsonFile<T>(persistenceName, catalogName);
        }
    }

    template <class T>
    static std::unique_ptr<IPersistence<T>> CreateJsonFile(const std::string& name, const std::string& catalog) {
        return std::make_unique<FilePersistence<T>>(std::make_unique<JsonConverter<T>>(),
                                                    FilePathExtension::GetPath(name, EXTENSION, catalog));
    }

    template <class T>
    static std::unique_ptr<IPersistence<T>> CreateNewtonJsonFile(const std::string& name, const std::string& catalog) {
        return std::make_unique<FilePersistence<T>>(std::make_unique<NewtonJsonConverter<T>>(true),
                                                    FilePathExtension::GetPath(name, EXTENSION, catalog));
    }

    template <class T>
    static std::unique_ptr<IPersistence<T>> CreateXmlFile(const std::string& name, const std::string& catalog) {
        return std::make_unique<FileXmlPersistence<T>>(std::make_unique<XmlSerializer<T>>(name),
                                                       FilePathExtension::GetPath(name, EXTENSION, catalog));
    }

    // A model that has no ValueConverter cannot live in a Prefs record: asking for one is a programming error.
    template <class T>
    static std::unique_ptr<IPersistence<T>> CreatePrefs(const std::string& name, const std::string& catalog) {
        if constexpr (StorableValue<T>) {
            return std::make_unique<PrefsPersistence<T>>(name, catalog);
        } else {
            throw std::invalid_argument("a Prefs store needs a ValueConverter for its model");
        }
    }
};

} // namespace Persistence
