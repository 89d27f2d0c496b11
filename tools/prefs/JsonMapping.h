#pragma once
// The JSON form of a message value, shared by `dump` and `encode` so that they round-trip:
// objects are tables with string keys, arrays lists, and every other kind a one-member object
// {"$<kind>": ...}. docs/crayon-prefs.md lists the forms.

#include "persistence/BinMsgValue.h"
#include "persistence/IDataConverter.h"

#include <stdexcept>

namespace CrayonPrefs {

class MappingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Persistence::Json ToJson(const Persistence::Value& value);
// Throws MappingError for JSON that names no value.
Persistence::Value FromJson(const Persistence::Json& json);

} // namespace CrayonPrefs
