#pragma once
// IDataConverter<T>: a model object to text and back. Reading text that does not parse as a T throws
// ConvertError (a server answer then fails its task; a file store keeps the file aside).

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
    virtual std::optional<T> Convert(std::string_view text) const = 0;
};

} // namespace Persistence
