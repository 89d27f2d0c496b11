/*
 * Selects which kind of store PersistenceFactory builds for a model.
 */
#pragma once

#include <cstdint>

namespace Persistence {

enum class PersistenceType : std::uint8_t { None = 0, JsonFile = 1, NewtonJsonFile = 2, XmlFile = 3, Prefs = 4 };

} // namespace Persistence
