#pragma once
// FileXmlPersistence<T>: one object as an XML file; the same writing and loading rules as FilePersistence.

#include "persistence/FilePersistence.h"
#include "persistence/XmlSerializer.h"

namespace Persistence {

template <class T> class FileXmlPersistence : public FilePersistence<T> {
public:
    FileXmlPersistence(std::unique_ptr<XmlSerializer<T>> dataConverter, std::filesystem::path path)
        : FilePersistence<T>(std::move(dataConverter), std::move(path)) {}
};

} // namespace Persistence
