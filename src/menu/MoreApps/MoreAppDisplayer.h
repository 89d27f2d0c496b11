#pragma once
// MoreAppDisplayer: the main menu's offer of the maker's other app. From the second session on it scales
// in once per run, until a grown-up has passed the number gate on its install button. Its close button
// shows only after a few seconds. No offer is made while the other app's store page is unset.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"

namespace Platform {
class SceneObject;
class Transform;
} // namespace Platform

namespace Coloring1::Menu::MainMenu::MoreApps {

class MoreAppDisplayer : public Platform::Component {
public:
    static constexpr float CLOSE_BUTTON_DELAY = 3;

    // The full scale of the pop-up on a screen of `width` x `height` pixels.
    static float ScaleFor(float width, float height);

    void ShowMoreApp();
    void CloseMoreApp();
    void InstallClick();
    void ShowMailPopup();

    Platform::Vector3 BigScale() const { return _bigScale; }

    // Scene-set.
    Platform::Ref<Platform::SceneObject> _moreApp;
    Platform::Ref<Platform::SceneObject> _moreAppPopup;
    Platform::Ref<Platform::SceneObject> _closeButton;
    Platform::Ref<Platform::SceneObject> _mailPopup;
    float _duration = 0.5f;

protected:
    void Start() override;

private:
    void Close();

    Platform::Tween _scaleTweener;
    Platform::Vector3 _bigScale{1, 1, 1};
};

} // namespace Coloring1::Menu::MainMenu::MoreApps
