#pragma once
// MusicPlayer: the menus' background music. It fades the first song in when the scene starts, if the music
// switch is on, and fades it out when a category is chosen on the main menu; with the switch off it stays
// silent and leaves the source alone.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <memory>
#include <vector>

namespace Coloring1::Common::Audio {

class MusicPlayer : public Platform::Component {
public:
    std::vector<std::shared_ptr<Platform::AudioClip>> _musicSongs; // the first is played
    float _volumeFadeDuration = 1.5f;

    void PlayMusic();
    void StopMusic();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Ref<Platform::AudioSource> _musicPlayer;
};

} // namespace Coloring1::Common::Audio
