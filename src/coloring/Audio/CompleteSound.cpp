/*
 * Plays the jingle by enabling its audio source instead of calling a play method: Awake prepares
 * the source, and the signal for the page's end switches it on.
 */
#include "coloring/Audio/CompleteSound.h"

#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

namespace Coloring1::Paintingzone {

using Coloring1::PaintingZone::SignalEvents::GameAutomaticEndingSignal;

void CompleteSound::Awake() {
    if (!_audioSource) {
        Platform::Log::Warning("CompleteSound has no audio source: a finished page plays no jingle", this);
        return;
    }
    _audioSource->SetLoop(false);
    // Play depends on this flag: it only enables the source, and the flag makes that start the
    // sound.
    _audioSource->playOnEnable = true;
}

void CompleteSound::OnEnable() {
    ::Messaging::Signals::Get<GameAutomaticEndingSignal>().AddListener(this, &CompleteSound::Play);
}

void CompleteSound::OnDisable() {
    ::Messaging::Signals::Get<GameAutomaticEndingSignal>().RemoveListener(this, &CompleteSound::Play);
}

void CompleteSound::Play() {
    // Without a source, Awake has warned already and the signal does nothing.
    if (_audioSource) {
        _audioSource->SetEnabled(true);
    }
}

} // namespace Coloring1::Paintingzone
