/*
 * Opens store pages, offers another app and swaps panels. The two store buttons log their event
 * before they open the link. The offer chooses its layout once, at Start, from the screen's aspect
 * ratio, while the window switch only toggles two scene objects.
 */
#include "parental/MenuSwitching.h"

#include "notify/LoggerFactory.h"
#include "parental/StoreLinks.h"
#include "shell/Common/Constants.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/device/UrlOpener.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"

#include <algorithm>

namespace Coloring1::Parental::MenuSwitching {

using Common::Constants;
using Corvelle::Utils::LogUtils::LoggerFactory;

void PlayStoreOpener::OpenPlayStore() {
    LoggerFactory::GetInstance().Log(Constants::parentalZone, Constants::rateUs);
    Platform::UrlOpener::Open(StoreLinks::ThisApp(), "app store page");
}

MoreAppsOpener::Layout MoreAppsOpener::LayoutFor(float width, float height) {
    // A height of 0 would divide by zero; it counts as a square screen instead, which gets the
    // tall layout.
    float aspect = height > 0 ? width / height : 1;
    if (aspect < 1.5f) {
        // The scale is 1 at 4:3, grows on narrower screens and shrinks on wider ones: a square
        // screen gets about 1.33, and one just under 3:2 about 0.89.
        return {true, 1.3333334f / aspect};
    }
    // Screens up to the normal width-to-height ratio keep full size because of the cap at 1. Wider
    // ones shrink in proportion: twice the normal ratio gives 0.5.
    return {false, std::min(1.0f, (Constants::normalWidth / Constants::normalHeight) / aspect)};
}

void MoreAppsOpener::Start() {
    if (StoreLinks::OtherApp().empty()) {
        // An offer that leads nowhere is not made.
        Platform::Log::Info("Other-app offer hidden: its store page is not set");
        return;
    }
    auto layout =
        LayoutFor(static_cast<float>(Platform::Screen::width()), static_cast<float>(Platform::Screen::height()));
    _bigScale = {layout.scale, layout.scale, 1};
    auto* shown = (layout.tall ? _moreAppTall : _moreAppShort).Get();
    if (shown) {
        shown->transform().SetLocalScale(_bigScale);
        shown->SetActive(true);
    }
}

void MoreAppsOpener::InstallClick() {
    LoggerFactory::GetInstance().Log(Constants::parentalZone, Constants::installNow);
    Platform::UrlOpener::Open(StoreLinks::OtherApp(), "other app store page");
}

void WindowOpener::OnEnable() {
    if (auto* button = _button.Get()) {
        button->onClick.AddListener(this, &WindowOpener::Open);
    }
}

void WindowOpener::OnDisable() {
    if (auto* button = _button.Get()) {
        button->onClick.RemoveListener(this, &WindowOpener::Open);
    }
}

void WindowOpener::Open() {
    if (auto* open = _openWindow.Get()) {
        open->SetActive(true);
    }
    // If both refs name the same object, hiding it would undo the line that has just shown it.
    if (auto* current = _currentWindow.Get(); current && current != _openWindow.Get()) {
        current->SetActive(false);
    }
}

} // namespace Coloring1::Parental::MenuSwitching
