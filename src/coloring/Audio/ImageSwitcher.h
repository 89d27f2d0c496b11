#pragma once
// ImageSwitcher: the music button's picture. The "music off" picture shows while the music is muted, in
// step with ColoringMusicPlayer::SwitchVolume (which starts muted when the parents switched music off).

#include "platform/core/Component.h"

namespace Platform {
class SceneObject;
}

namespace Coloring1::Paintingzone {

class ImageSwitcher : public Platform::Component {
public:
    Platform::SceneObject* _offImage = nullptr; // scene-set

    void SwitchImage();

protected:
    void Start() override;

private:
    // Set while the music sounds: the next press shows the off picture.
    bool _isMute = true;
};

} // namespace Coloring1::Paintingzone
