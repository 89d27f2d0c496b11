#pragma once

#include <filesystem>
#include <string_view>

namespace Persistence {

class FilePathExtension {
public:
    // <persistent data>/<folderName>/<fileName>.<extension>; the folder part is left out when empty.
    static std::filesystem::path GetPath(std::string_view fileName, std::string_view extension,
                                         std::string_view folderName);
};

} // namespace Persistence
