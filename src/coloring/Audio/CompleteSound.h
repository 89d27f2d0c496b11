#pragma once
// CompleteSound: the completion jingle. Its source waits disabled on its own object and plays its clip
// once when a page ends (enabling it starts it).

#include "platform/core/Component.h"

namespace Platform {
class AudioSource;
}

namespace Coloring1::Paintingzone {

class CompleteSound : public Platform::Component {
public:
    Platform::AudioSource* _audioSource = nullptr; // scene-set, on its own object

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Play();
};

} // namespace Coloring1::Paintingzone
