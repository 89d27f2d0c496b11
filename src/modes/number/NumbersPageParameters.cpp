/*
 * Keeps marker flags as integers in the player preferences; GetIfColored also refreshes the cached
 * _isPainted, while the static SetThisItemColored touches only the stored value.
 */
#include "modes/number/NumbersPageParameters.h"

#include "platform/device/PlayerPrefs.h"

namespace Coloring1::Modes::Number {

bool NumbersPageParameters::GetIfColored(const std::string& nameOfItem) {
    _isPainted = Platform::PlayerPrefs::GetInt(nameOfItem, 0) == 1;
    return _isPainted;
}

void NumbersPageParameters::SetThisItemColored(const std::string& nameOfItem, int status) {
    Platform::PlayerPrefs::SetInt(nameOfItem, status);
}

} // namespace Coloring1::Modes::Number
