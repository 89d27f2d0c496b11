#include "audio/AudioPooling.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

namespace Coloring1::Common::Audio {

void AudioPooling::Awake() {
    _objectPool.emplace([this] { return CreateAudioSource(); }, _poolCapacity);
    _busy.reserve(static_cast<std::size_t>(std::max(_poolCapacity, 1)) * 2);
}

void AudioPooling::OnEnable() {
    // Routines stop with the object; sources still busy then are checked again.
    if (!_busy.empty() && !_releaser) {
        _releaser = StartRoutine(ReleaseWhenSilent());
    }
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
    _busy.push_back(source);
    if (!_releaser) {
        _releaser = StartRoutine(ReleaseWhenSilent());
    }
}

Platform::Routine AudioPooling::ReleaseWhenSilent() {
    // One routine for every busy source: one per sound would make a new one at every stroke. The sources
    // are children of this object, so they live as long as this routine can run.
    while (!_busy.empty()) {
        co_await Platform::WaitForSeconds(_delayToRelease);
        std::size_t kept = 0;
        for (Platform::AudioSource* source : _busy) {
            if (source->IsPlaying()) {
                _busy[kept++] = source;
            } else {
                source->sceneObject().SetName("Empty");
                _objectPool->ReleaseItem(source);
            }
        }
        _busy.resize(kept);
    }
}

} // namespace Coloring1::Common::Audio
