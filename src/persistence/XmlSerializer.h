#pragma once
// XmlSerializer<T>: a model as an XML document (the element form is in XmlText.cpp). The model converts
// through the same to_json/from_json functions as for the JSON stores; its root element is `rootName`.

#include "persistence/IDataConverter.h"
#include "persistence/JsonText.h"

namespace Persistence {

template <class T> class XmlSerializer : public IDataConverter<T> {
public:
    explicit XmlSerializer(std::string rootName = "Data") : _rootName(std::move(rootName)) {}

    std::string Convert(const T& data) const override {
        return XmlText::Write(_rootName, [&](Json& json) { to_json(json, data); });
    }
    Platform::ErrorOr<std::optional<T>> Convert(std::string_view text) const override {
        T value{};
        CG_TRY(XmlText::Read(text, [&](const Json& json) { from_json(json, value); }));
        return std::optional<T>(std::move(value));
    }

private:
    std::string _rootName;
};

} // namespace Persistence
