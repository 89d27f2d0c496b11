#pragma once
// AudioPooling: overlapping one-shot sounds on a pool of audio sources under this object. A source is busy
// from PlaySoundOneShot until the first check after its sound ended (one check every `_delayToRelease`
// for all busy sources); the pool grows to the number of sounds that overlap and then makes no more
// objects, and a sound allocates nothing more.

#include "shell/Common/ObjectPool.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

#include <memory>
#include <optional>
#include <vector>

namespace Coloring1::Common::Audio {

class AudioPooling : public Platform::Component {
public:
    int _poolCapacity = 3;
    float _delayToRelease = 0.1f;

    void PlaySoundOneShot(const std::shared_ptr<Platform::AudioClip>& clip);
    std::size_t IdleCount() const { return _objectPool ? _objectPool->AvailableCount() : 0; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Platform::AudioSource* CreateAudioSource();
    Platform::Routine ReleaseWhenSilent();

    std::optional<Pool::ObjectPool<Platform::AudioSource*>> _objectPool;
    std::vector<Platform::AudioSource*> _busy;
    Platform::RoutineHandle _releaser;
};

} // namespace Coloring1::Common::Audio
