#pragma once
// The zone's panel buttons: the rating entry, the other-app offer and the plain window switch.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Vector3.h"

namespace Platform {
class SceneObject;
namespace UI {
class Button;
}
} // namespace Platform

namespace Coloring1::Parental::MenuSwitching {

// Logs "Parental-Zone.Rate-Us" and opens this app's store page.
class PlayStoreOpener : public Platform::Component {
public:
    void OpenPlayStore();
};

// The other app's offer: the tall layout on screens narrower than 3:2, the short one otherwise, scaled to
// the screen. Shown only while the other app's store page is set.
class MoreAppsOpener : public Platform::Component {
public:
    // The layout and scale for a screen of `width` x `height` pixels.
    struct Layout {
        bool tall;
        float scale;
    };
    static Layout LayoutFor(float width, float height);

    void InstallClick();

    Platform::Ref<Platform::SceneObject> _moreAppShort;
    Platform::Ref<Platform::SceneObject> _moreAppTall;
    Platform::Vector3 _bigScale{1, 1, 1};

protected:
    void Start() override;
};

// Its button shows `_openWindow`, then hides `_currentWindow`.
class WindowOpener : public Platform::Component {
public:
    Platform::Ref<Platform::SceneObject> _openWindow;
    Platform::Ref<Platform::SceneObject> _currentWindow;
    Platform::Ref<Platform::UI::Button> _button;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Open();
};

} // namespace Coloring1::Parental::MenuSwitching
