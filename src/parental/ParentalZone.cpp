/*
 * Handles the taps on the zone screen: links, mail and rating go to UrlOpener after a tap sound,
 * and closing starts a routine that fades to white and loads the next scene. The back key is held
 * between OnEnable and OnDisable and takes the same path as closing.
 */
#include "parental/ParentalZone.h"

#include "server/DeviceInfo.h"
#include "shell/Common/Constants.h"
#include "shell/SceneFlow/SceneLoader.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/device/UrlOpener.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

namespace Coloring1::Parental {

using Nordwick::Utils::DeviceInfo;
using Nordwick::Utils::RuntimePlatformType;

void ParentalZone::OnEnable() {
    _back = Platform::BackKey::Push("Parental Zone", [this] { OnCloseScene(); });
}

void ParentalZone::OnDisable() {
    _back = {};
}

void ParentalZone::PlayTapSound() {
    if (auto* source = _audioSource.Get(); source && _sound) {
        source->PlayOneShot(_sound);
    }
}

void ParentalZone::OpenURL(const std::string& url) {
    PlayTapSound();
    Platform::UrlOpener::Open(url, "Parental zone link");
}

void ParentalZone::SendEmail(const std::string& email) {
    PlayTapSound();
    // An empty address is passed on as an empty string, not as a bare "mailto:".
    Platform::UrlOpener::Open(email.empty() ? "" : "mailto:" + email, "Parental zone mail");
}

void ParentalZone::RateUS() {
    PlayTapSound();
    // On other platforms the tap only plays the sound.
    if (DeviceInfo::RuntimePlatform() == RuntimePlatformType::Android) {
        Platform::UrlOpener::Open(Common::Constants::appLinkAndroid, "appLinkAndroid");
    }
}

void ParentalZone::OnCloseScene() {
    PlayTapSound();
    if (_closing) {
        return; // one way out: a second tap must not start the wait again
    }
    _closing = true;
    StartRoutine(CloseRoutine());
}

Platform::Routine ParentalZone::CloseRoutine() {
    _whiteImageTweener.Kill();
    if (auto* white = _whiteImage.Get()) {
        white->sceneObject().SetActive(true);
        white->SetRaycastTarget(true); // nothing else is tapped on the way out
        _whiteImageTweener = Platform::UI::UiTweens::Fade(*white, 1, _duration).SetEase(Platform::Ease::OutQuart);
    }
    // The wait does not depend on the fade, so the scene changes after _duration even when no
    // white image is set.
    co_await Platform::WaitForSeconds(_duration);
    Common::SceneLoader::LoadSceneByName(_sceneName);
}

} // namespace Coloring1::Parental
