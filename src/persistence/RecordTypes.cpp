/*
 * Holds one process-wide map of record types behind a reader/writer lock: lookups share it,
 * registration takes it alone. Found types are shared and const, so a caller's pointer outlives a
 * replacement.
 */
#include "persistence/RecordTypes.h"

#include <map>
#include <mutex>
#include <shared_mutex>

namespace Persistence {
namespace {

struct Registry {
    std::shared_mutex mutex;
    std::map<std::string, std::shared_ptr<const RecordType>, std::less<>> types;
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

void RecordTypes::Register(RecordType type) {
    auto& registry = GetRegistry();
    std::unique_lock lock(registry.mutex);
    // Copied first, because the move on the next line empties type.name before the key is used.
    auto name = type.name;
    registry.types[name] = std::make_shared<const RecordType>(std::move(type));
}

std::shared_ptr<const RecordType> RecordTypes::Find(std::string_view name) {
    auto& registry = GetRegistry();
    std::shared_lock lock(registry.mutex);
    auto found = registry.types.find(name);
    return found == registry.types.end() ? nullptr : found->second;
}

} // namespace Persistence
