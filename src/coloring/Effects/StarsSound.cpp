/*
 * Plays one sound through the shared pool whenever the canvas input reports a stroke end. The
 * listener lives from OnEnable to OnDisable.
 */
#include "coloring/Effects/StarsSound.h"

#include "audio/AudioPooling.h"
#include "parental/SoundSessionState.h"

#include "platform/audio/AudioClip.h"
#include "platform/paint/CanvasInput.h"

namespace Coloring1::Paintingzone {

void StarsSound::OnEnable() {
    _listened = _canvasInput;
    if (auto* input = _listened.Get()) {
        input->OnDrawEnd.AddListener(this, &StarsSound::PlaySound);
    }
}

void StarsSound::OnDisable() {
    if (auto* input = _listened.Get()) {
        input->OnDrawEnd.RemoveListener(this, &StarsSound::PlaySound);
    }
    _listened = nullptr;
}

void StarsSound::PlaySound(Platform::Vector2) {
    // The switch is read at each stroke end, so a change made during the scene counts from the
    // next stroke.
    if (_audioPooling && ParentalZone::SoundSessionState::IsUISoundsOn) {
        _audioPooling->PlaySoundOneShot(_sound);
    }
}

} // namespace Coloring1::Paintingzone
