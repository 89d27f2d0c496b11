/*
 * Shows or hides one picture object: Start sets it from the parents' background sound flag, and a
 * call to SwitchImage then flips it.
 */
#include "coloring/Audio/ImageSwitcher.h"

#include "parental/SoundSessionState.h"

#include "platform/core/SceneObject.h"

namespace Coloring1::Paintingzone {

void ImageSwitcher::Start() {
    _isMute = ParentalZone::SoundSessionState::IsBackgroundSoundsOn;
    if (_offImage) {
        _offImage->SetActive(!_isMute);
    }
}

void ImageSwitcher::SwitchImage() {
    if (_offImage) {
        _offImage->SetActive(_isMute);
    }
    _isMute = !_isMute;
}

} // namespace Coloring1::Paintingzone
