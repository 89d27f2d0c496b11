#pragma once
// The main menu's sound player: a swipe sound for each step of the carousel and a choice sound when a
// category is chosen. Each sound starts again from its beginning, even over itself; these sounds answer
// the child's own touches, so they do not follow the sound switches.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <memory>

namespace Coloring1::Main::Audio {

class SoundPlayer : public Platform::Component {
public:
    std::shared_ptr<Platform::AudioClip> _swipeSound;
    std::shared_ptr<Platform::AudioClip> _choiceSound;
    float _volumeFadeDuration = 1.5f; // kept for the scene; no fade uses it

    void PlaySound(const std::shared_ptr<Platform::AudioClip>& clip);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaySwipeSound(int) { PlaySound(_swipeSound); }
    void PlayChoiceSound() { PlaySound(_choiceSound); }

    Platform::Ref<Platform::AudioSource> _soundPlayer;
};

} // namespace Coloring1::Main::Audio
