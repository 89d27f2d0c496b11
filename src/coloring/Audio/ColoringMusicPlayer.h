#pragma once
// ColoringMusicPlayer: the coloring scene's music, faded in when the scene starts, with the mute button's
// action. When the parents switched music off the scene starts muted, and the button turns it on.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class AudioClip;
class AudioSource;
} // namespace Platform

namespace Coloring1::Paintingzone {

class ColoringMusicPlayer : public Platform::Component {
public:
    // Scene-set.
    std::vector<std::shared_ptr<Platform::AudioClip>> _musicSongs; // the first is played
    // Without `_musicSongs`: the song by name, decoded off the frame that builds the page (a loop of a minute
    // and a half is about 17 MB of samples); it starts when it is ready, unless the page is muted by then.
    std::vector<std::string> _musicSongNames;
    float _volumeFadeDuration = 1.5f;
    Platform::AudioSource* _musicPlayer = nullptr; // on its own object

    void PlayMusic();
    // The mute button: off at once, or back on at full volume at once.
    void SwitchVolume();
    bool IsMute() const { return _isMute; }

protected:
    void Awake() override;

private:
    void RequestSong();
    void StartSong();

    Platform::Tween _volumeTweener;
    bool _isMute = false;
};

} // namespace Coloring1::Paintingzone
