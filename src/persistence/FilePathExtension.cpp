/*
 * Joins the name parts under the persistent data folder; the dot is added here, so callers pass
 * the extension as "json", not ".json".
 */
#include "persistence/FilePathExtension.h"

#include "platform/core/Paths.h"

namespace Persistence {

std::filesystem::path FilePathExtension::GetPath(std::string_view fileName, std::string_view extension,
                                                 std::string_view folderName) {
    auto path = Platform::Paths::PersistentDataPath();
    if (!folderName.empty()) {
        path /= folderName;
    }
    return path / (std::string(fileName) + "." + std::string(extension));
}

} // namespace Persistence
