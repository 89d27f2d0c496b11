/*
 * Plays one clip for each of two events of the carousel's click handler, through the source on its
 * own object. Both events are static and do not belong to this component, so OnDisable must remove
 * just what OnEnable added.
 */
#include "audio/main/SoundPlayer.h"

#include "audio/AudioSourceExtension.h"
#include "menu/MainMenu/Scroll/ScrollComponentClickHandler.h"

#include "platform/core/Log.h"

namespace Coloring1::Main::Audio {

using Coloring1::Common::Extensions::Audio::AudioSourceExtension;
using Coloring1::Menu::MainMenu::Scroll::ScrollComponentClickHandler;

void SoundPlayer::Awake() {
    _soundPlayer = GetComponent<Platform::AudioSource>();
    // Without a source the component stays subscribed, and PlaySound drops each request.
    if (!_soundPlayer) {
        Platform::Log::Error("SoundPlayer needs an AudioSource on its object", this);
    }
}

void SoundPlayer::OnEnable() {
    ScrollComponentClickHandler::OnSwipe.AddListener(this, &SoundPlayer::PlaySwipeSound);
    ScrollComponentClickHandler::OnSceneTransition.AddListener(this, &SoundPlayer::PlayChoiceSound);
}

void SoundPlayer::OnDisable() {
    ScrollComponentClickHandler::OnSwipe.RemoveListener(this, &SoundPlayer::PlaySwipeSound);
    ScrollComponentClickHandler::OnSceneTransition.RemoveListener(this, &SoundPlayer::PlayChoiceSound);
}

void SoundPlayer::PlaySound(const std::shared_ptr<Platform::AudioClip>& clip) {
    // The source is fetched from the reference at each call, and a clip the scene left unset is
    // skipped. There is no check for a playing sound, so a quick second swipe replaces the first
    // one's sound.
    if (auto* source = _soundPlayer.Get(); source && clip) {
        AudioSourceExtension::ChangeSoundSharply(*source, clip, false);
    }
}

} // namespace Coloring1::Main::Audio
