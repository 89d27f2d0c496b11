/*
 * Plays one looping song that fades in, and fades it out when a scene transition is signalled. A
 * ready clip takes precedence over a song name, which goes through the library and may arrive
 * later by callback. The stopped flag and the background sound setting decide whether such a late
 * song still plays.
 */
#include "audio/MusicPlayer.h"

#include "audio/AudioSourceExtension.h"
#include "audio/MusicPlayerLibrary.h"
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
    // Cleared before the request, because the callback refuses to play while it is set.
    _stopped = false;
    if (!_musicSongs.empty()) {
        Play(_musicSongs.front());
        return;
    }
    if (_musicSongNames.empty()) {
        return;
    }
    Platform::Ref<MusicPlayer> self(this);
    auto song = MusicPlayerLibrary::Get(_musicSongNames.front(), [self](const auto& decoded) {
        // By the time decoding ends, the player may be gone, stopped or switched off; in each case
        // the song is dropped.
        if (auto* player = self.Get(); player && !player->_stopped && SoundSessionState::IsBackgroundSoundsOn) {
            player->Play(decoded);
        }
    });
    if (song) {
        Play(song);
    }
}

void MusicPlayer::Play(const std::shared_ptr<Platform::AudioClip>& song) {
    auto* source = _musicPlayer.Get();
    if (!source || !song) {
        return;
    }
    // Silence first, so the song is not heard at its old volume and the fade has a distance to
    // cover.
    source->SetVolume(0);
    AudioSourceExtension::ChangeSoundSharply(*source, song, true);
    AudioSourceExtension::ChangeVolume(*source, 1, _volumeFadeDuration);
}

void MusicPlayer::StopMusic() {
    // Set even when nothing is playing, so that a song still being decoded does not start after
    // the transition.
    _stopped = true;
    auto* source = _musicPlayer.Get();
    if (source && SoundSessionState::IsBackgroundSoundsOn) {
        AudioSourceExtension::StopSoundSmoothly(*source, _volumeFadeDuration);
    }
}

} // namespace Coloring1::Common::Audio
