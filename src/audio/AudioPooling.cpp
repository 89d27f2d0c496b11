#include "audio/AudioPooling.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/SceneObject.h"

namespace Coloring1::Common::Audio {

void AudioPooling::Awake() {
    _objectPool.emplace([this] { return CreateAudioSource(); }, _poolCapacity);
}

Platform::AudioSource* AudioPooling::CreateAudioSource() {
    auto* object = Platform::SceneObject::Create("Empty", &sceneObject());
    return object->AddComponent<Platform::AudioSource>();
}

void AudioPooling::PlaySoundOneShot(const std::shared_ptr<Platform::AudioClip>& clip) {
    if (!_objectPool || !clip) {
        return;
    }
    Platform::AudioSource* source = _objectPool->GetItem();
    source->PlayOneShot(clip);
    source->sceneObject().SetName(clip->name());
    StartRoutine(ReleaseWhenSilent(source));
}

Platform::Routine AudioPooling::ReleaseWhenSilent(Platform::AudioSource* source) {
    // The sources are children of this object, so they live as long as this routine can run.
    while (true) {
        co_await Platform::WaitForSeconds(_delayToRelease);
        if (!source->IsPlaying()) {
            source->sceneObject().SetName("Empty");
            _objectPool->ReleaseItem(source);
            co_return;
        }
    }
}

} // namespace Coloring1::Common::Audio
