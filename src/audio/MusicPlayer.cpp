#include "audio/MusicPlayer.h"

#include "audio/AudioSourceExtension.h"
#include "menu/MainMenu/Scroll/ScrollComponentClickHandler.h"
#include "parental/SoundSessionState.h"

#include "platform/core/Log.h"

namespace Coloring1::Common::Audio {

using Extensions::Audio::AudioSourceExtension;
using Menu::MainMenu::Scroll::ScrollComponentClickHandler;
using ParentalZone::SoundSessionState;

void MusicPlayer::Awake() {
    _musicPlayer = GetComponent<Platform::AudioSource>();
    if (!_musicPlayer) {
        Platform::Log::Error("MusicPlayer needs an AudioSource on its object", this);
        return;
    }
    if (SoundSessionState::IsBackgroundSoundsOn) {
        PlayMusic();
    }
}

void MusicPlayer::OnEnable() {
    ScrollComponentClickHandler::OnSceneTransition.AddListener(this, &MusicPlayer::StopMusic);
}

void MusicPlayer::OnDisable() {
    ScrollComponentClickHandler::OnSceneTransition.RemoveListener(this, &MusicPlayer::StopMusic);
}

void MusicPlayer::PlayMusic() {
    auto* source = _musicPlayer.Get();
    if (!source || _musicSongs.empty()) {
        return;
    }
    source->SetVolume(0);
    AudioSourceExtension::ChangeSoundSharply(*source, _musicSongs.front(), true);
    AudioSourceExtension::ChangeVolume(*source, 1, _volumeFadeDuration);
}

void MusicPlayer::StopMusic() {
    auto* source = _musicPlayer.Get();
    if (source && SoundSessionState::IsBackgroundSoundsOn) {
        AudioSourceExtension::StopSoundSmoothly(*source, _volumeFadeDuration);
    }
}

} // namespace Coloring1::Common::Audio
