#pragma once
// ParentalZone: the zone screen's own buttons (addresses, mail, rating) and its way out: the close
// routine fades the screen to white over `_duration` and then returns to `_sceneName`. The back key starts
// the same routine.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/input/BackKey.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>

namespace Platform {
class AudioClip;
class AudioSource;
namespace UI {
class Image;
}
} // namespace Platform

namespace Coloring1::Parental {

class ParentalZone : public Platform::Component {
public:
    void OpenURL(const std::string& url);
    void SendEmail(const std::string& email);
    void OnCloseScene();
    void RateUS();

    bool IsClosing() const { return _closing; }

    // Scene-set.
    Platform::Ref<Platform::AudioSource> _audioSource;
    std::shared_ptr<Platform::AudioClip> _sound;
    Platform::Ref<Platform::UI::Image> _whiteImage;
    std::string _sceneName = "MainMenu";
    float _duration = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayTapSound();
    Platform::Routine CloseRoutine();

    Platform::Tween _whiteImageTweener;
    Platform::BackKey::Handle _back;
    bool _closing = false;
};

} // namespace Coloring1::Parental
