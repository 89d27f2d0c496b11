#pragma once
// FilePersistence<T>: one object as a text file through a converter. Save converts on the calling thread
// and writes on the store's own writer thread (atomically; writes of the file in order, the last one wins).
// Load reads the file again every time, after any write still pending; a file that does not parse is kept
// aside as <name>.bad with a warning and loads as none, so the next save starts afresh.

#include "persistence/FileStore.h"
#include "persistence/IDataConverter.h"
#include "persistence/IPersistence.h"
#include "platform/io/FileWriter.h"

#include <filesystem>
#include <memory>

namespace Persistence {

template <class T> class FilePersistence : public IPersistence<T> {
public:
    FilePersistence(std::unique_ptr<IDataConverter<T>> dataConverter, std::filesystem::path path)
        : _dataConverter(std::move(dataConverter)), _path(std::move(path)),
          _writer(std::make_unique<Platform::FileWriter>("File store " + _path.filename().string())) {}

    std::optional<T> Load() override {
        _writer->WaitFor(_path);
        auto text = FileStore::ReadText(_path);
        if (!text || text->empty()) {
            return std::nullopt;
        }
        auto value = _dataConverter->Convert(*text);
        if (value.IsError()) {
            FileStore::KeepAside(_path, value.GetError().Message());
            return std::nullopt;
        }
        return std::move(value).ReleaseValue();
    }

    void Save(const T& data) override {
        std::string text = _dataConverter->Convert(data);
        FileStore::EnsureFolderOf(_path);
        _writer->Write(_path, std::move(text));
    }

    // Waits for this store's pending writes.
    void Flush() { _writer->Flush(); }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::unique_ptr<IDataConverter<T>> _dataConverter;
    std::filesystem::path _path;
    std::unique_ptr<Platform::FileWriter> _writer;
};

} // namespace Persistence
