#include "persistence/CustomPlayerPrefs.h"

#include "platform/core/Log.h"
#include "platform/device/PlayerPrefs.h"

#include <string>

namespace {

// The false result is for the caller (it tries again later); the line says why for whoever reads the log.
bool StoreFlag(std::string_view name, bool value) {
    try {
        Platform::PlayerPrefs::SetInt(name, value ? 1 : 0);
        return true;
    } catch (const std::exception& error) {
        Platform::Log::Error("Flag " + std::string(name) + " not stored: " + error.what());
        return false;
    }
}

} // namespace

namespace Corvelle::Utils::State {

bool CustomPlayerPrefs::SetBool(std::string_view name, bool value) {
    return StoreFlag(name, value);
}

bool CustomPlayerPrefs::GetBool(std::string_view name, bool defaultValue) {
    return Platform::PlayerPrefs::GetInt(name, defaultValue ? 1 : 0) == 1;
}

} // namespace Corvelle::Utils::State

namespace Coloring1::Tools {

bool CustomPlayerPrefs::SetBool(std::string_view name, bool value) {
    return StoreFlag(name, value);
}

bool CustomPlayerPrefs::GetBool(std::string_view name) {
    return Platform::PlayerPrefs::GetInt(name, 0) == 1;
}

} // namespace Coloring1::Tools
