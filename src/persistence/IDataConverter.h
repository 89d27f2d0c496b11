#pragma once
// IDataConverter<T>: a model object to text and back. Reading text that does not parse as a T gives an
// error (a file store then keeps the file aside). A model's from_json throws ConvertError, the only way
// the JSON library lets it refuse a document; JsonText and XmlText turn it into the error.

#include "platform/core/ErrorOr.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Persistence {

// Models convert with to_json(Json&, const T&) and from_json(const Json&, T&), found next to the model.
// Members keep their declaration order.
using Json = nlohmann::ordered_json;

class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T> class IDataConverter {
public:
    virtual ~IDataConverter() = default;
    virtual std::string Convert(const T& data) const = 0;
    // The object; none for text that holds no object at all; an error for text that does not parse as a T.
    virtual Platform::ErrorOr<std::optional<T>> Convert(std::string_view text) const = 0;
};

} // namespace Persistence
