/*
 * Marks live in PlayerPrefs under the caller's key: reading one also refreshes this cell's flag,
 * while the static write changes no cell object.
 */
#include "modes/water/WaterPixels.h"

#include "platform/device/PlayerPrefs.h"

namespace Coloring1::Modes::Water {

bool WaterPixels::GetIfColored(const std::string& nameOfItem) {
    _isPainted = Platform::PlayerPrefs::GetInt(nameOfItem, 0) == 1;
    return _isPainted;
}

void WaterPixels::SetThisItemColored(const std::string& nameOfItem, int status) {
    Platform::PlayerPrefs::SetInt(nameOfItem, status);
}

} // namespace Coloring1::Modes::Water
