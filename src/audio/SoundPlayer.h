#pragma once
// SoundPlayer: base of the coloring scene's sound player. It subscribes through AddListener when enabled
// and RemoveListener when disabled; a sound asked for while one plays is dropped, never cut off.

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

#include <memory>

namespace Coloring::Common::Audio {

class SoundPlayer : public Platform::Component {
public:
    float _volumeFadeDuration = 1.5f;
    Platform::AudioSource* _soundPlayer = nullptr; // on this object unless set by the scene

    void PlaySound(const std::shared_ptr<Platform::AudioClip>& clip);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void RemoveListener() = 0;
    virtual void AddListener() = 0;
};

} // namespace Coloring::Common::Audio
