/*
 * Starts the page's song under a fade and lets a button mute it. Awake reads the parents' switch,
 * asks for the song and calls PlayMusic; a song not decoded yet is started later by the callback.
 * From then on `_isMute` decides, and muting only sets the volume to 0, so the song runs on
 * unheard.
 */
#include "coloring/Audio/ColoringMusicPlayer.h"

#include "audio/AudioSourceExtension.h"
#include "audio/MusicPlayerLibrary.h"
#include "parental/SoundSessionState.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

namespace Coloring1::Paintingzone {

using Common::Extensions::Audio::AudioSourceExtension;

void ColoringMusicPlayer::Awake() {
    if (!_musicPlayer) {
        Platform::Log::Warning("ColoringMusicPlayer has no audio source: the page plays no music", this);
        return;
    }
    _isMute = !ParentalZone::SoundSessionState::IsBackgroundSoundsOn;
    RequestSong();
    PlayMusic();
}

void ColoringMusicPlayer::RequestSong() {
    if (!_musicSongs.empty() || _musicSongNames.empty()) {
        return;
    }
    // The decode can finish after the page is gone; the reference then gives null, where a
    // captured `this` would dangle.
    Platform::Ref<ColoringMusicPlayer> self(this);
    auto song = Common::Audio::MusicPlayerLibrary::Get(_musicSongNames.front(), [self](const auto& decoded) {
        auto* player = self.Get();
        if (!player || !decoded || !player->_musicSongs.empty()) {
            return;
        }
        player->_musicSongs = {decoded};
        // While muted the song is only stored, and SwitchVolume starts it when the sound comes
        // back.
        if (!player->_isMute && player->_musicPlayer) {
            player->StartSong();
        }
    });
    if (song) {
        _musicSongs = {song};
    }
}

void ColoringMusicPlayer::PlayMusic() {
    if (!_musicPlayer) {
        return;
    }
    _musicPlayer->SetVolume(0);
    if (_isMute || _musicSongs.empty()) {
        return;
    }
    StartSong();
}

void ColoringMusicPlayer::StartSong() {
    _musicPlayer->SetVolume(0);
    AudioSourceExtension::ChangeSoundSharply(*_musicPlayer, _musicSongs.front(), true);
    // An older fade would go on setting the volume against the new one.
    _volumeTweener.Kill();
    _volumeTweener = AudioSourceExtension::ChangeVolume(*_musicPlayer, 1, _volumeFadeDuration);
}

void ColoringMusicPlayer::SwitchVolume() {
    bool wasMute = _isMute;
    // Flipped even without a source, so IsMute still follows the button.
    _isMute = !_isMute;
    if (!_musicPlayer) {
        return;
    }
    if (!wasMute) {
        // A fade left running would raise the volume again after the mute.
        _volumeTweener.Kill();
        _musicPlayer->SetVolume(0);
        return;
    }
    _volumeTweener.Kill();
    _musicPlayer->SetVolume(1);
    // A scene that started muted has not started its song yet.
    if (!_musicPlayer->IsPlaying() && !_musicSongs.empty()) {
        AudioSourceExtension::ChangeSoundSharply(*_musicPlayer, _musicSongs.front(), true);
    }
}

} // namespace Coloring1::Paintingzone
