#pragma once
// RecordTypes: the record types known to the application, by full type name. A message names the type of
// each record it holds; the reader resolves it here, and a name that is not registered, or a field the type
// does not have, makes the decoding fail. Thread-safe: codecs may run on any thread.

#include "persistence/BinMsgValue.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Persistence {

struct RecordType {
    std::string module;
    std::string name;                                  // full type name
    std::vector<std::pair<std::string, Value>> fields; // serialized fields in declaration order, with defaults

    RecordPtr Create() const { return Record::Make(module, name, fields); }
};

class RecordTypes {
public:
    // Replaces an earlier type of the same name.
    static void Register(RecordType type);
    static std::shared_ptr<const RecordType> Find(std::string_view name);
};

} // namespace Persistence
