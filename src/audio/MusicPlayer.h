#pragma once
// MusicPlayer: the menus' background music. It fades the first song in when the scene starts, if the music
// switch is on, and fades it out when a category is chosen on the main menu; with the switch off it stays
// silent and leaves the source alone.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Coloring1::Common::Audio {

class MusicPlayer : public Platform::Component {
public:
    std::vector<std::shared_ptr<Platform::AudioClip>> _musicSongs; // the first is played
    // Without `_musicSongs`: songs by name, decoded off the frame (MusicPlayerLibrary); the first starts
    // as soon as it is ready.
    std::vector<std::string> _musicSongNames;
    float _volumeFadeDuration = 1.5f;

    void PlayMusic();
    void StopMusic();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Play(const std::shared_ptr<Platform::AudioClip>& song);

    Platform::Ref<Platform::AudioSource> _musicPlayer;
    bool _stopped = false; // a song arriving after the music was stopped stays silent
};

} // namespace Coloring1::Common::Audio
