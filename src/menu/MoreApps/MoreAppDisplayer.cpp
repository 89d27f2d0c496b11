/*
 * Decides at start whether to offer the other app, then runs the pop-up's life: scale in, show the
 * close button late, scale out and hide. One tween handle serves both directions, so opening and
 * closing cannot run together. Installing goes through the parental gate, and the record it sets
 * keeps later starts from making the offer.
 */
#include "menu/MoreApps/MoreAppDisplayer.h"

#include "parental/MoreAppsRecords.h"
#include "notify/LoggerFactory.h"
#include "parental/StoreLinks.h"
#include "shell/AppSignals.h"
#include "shell/Common/Constants.h"
#include "shell/Common/Utility.h"
#include "shell/Messaging/Signals.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/device/UrlOpener.h"
#include "platform/render/Screen.h"
#include "platform/tween/TransformTweens.h"

namespace Coloring1::Menu::MainMenu::MoreApps {

using Common::Constants;
using Corvelle::Utils::LogUtils::LoggerFactory;
using Platform::TransformTweens;

float MoreAppDisplayer::ScaleFor(float width, float height) {
    float aspect = height > 0 ? width / height : 1;
    float reference = Constants::normalWidth / Constants::normalHeight;
    // Screens wider than the reference shrink the pop-up in proportion: twice the reference aspect
    // gives 0.5. Narrower ones keep full size.
    return aspect < reference ? 1.0f : reference / aspect;
}

void MoreAppDisplayer::Start() {
    float scale =
        ScaleFor(static_cast<float>(Platform::Screen::width()), static_cast<float>(Platform::Screen::height()));
    _bigScale = {scale, scale, 1};
    if (SessionPrefs::GetSession() < 2 || MoreAppsPrefs::MoreAppShowed() || SessionPrefs::MainMenuOpen) {
        return;
    }
    if (Parental::StoreLinks::OtherApp().empty()) {
        Platform::Log::Info("Other-app offer not shown: its store page is not set");
        return;
    }
    // Set only once every check has passed, so a start that returned early does not use up the
    // offer.
    SessionPrefs::MainMenuOpen = true;
    ShowMoreApp();
}

void MoreAppDisplayer::ShowMoreApp() {
    LoggerFactory::GetInstance().Log(Constants::mainMenu, Constants::moreApps);
    if (auto* offer = _moreApp.Get()) {
        offer->SetActive(true);
    }
    _scaleTweener.Kill();
    if (auto* popup = _moreAppPopup.Get()) {
        _scaleTweener = TransformTweens::Scale(popup->transform(), _bigScale, _duration);
    }
    Platform::Ref<Platform::SceneObject> close = _closeButton;
    // The wait counts from the start of the scaling: 3.5 seconds with the default duration.
    Common::Utility::Timeout(this, _duration + CLOSE_BUTTON_DELAY, [close] {
        if (auto* button = close.Get()) {
            button->SetActive(true);
        }
    });
}

void MoreAppDisplayer::CloseMoreApp() {
    LoggerFactory::GetInstance().Log(Constants::moreApps, Constants::close);
    Close();
}

// Shared by the close button and the install path, so the close log entry stays in CloseMoreApp.
void MoreAppDisplayer::Close() {
    _scaleTweener.Kill();
    auto* popup = _moreAppPopup.Get();
    if (!popup) {
        return;
    }
    Platform::Ref<Platform::SceneObject> offer = _moreApp, close = _closeButton;
    // The objects stay active until the tween completes; hiding them at once would cut off the
    // shrinking.
    _scaleTweener =
        TransformTweens::Scale(popup->transform(), Platform::Vector3{0, 0, 0}, _duration).OnComplete([offer, close] {
            if (auto* o = offer.Get()) {
                o->SetActive(false);
            }
            if (auto* c = close.Get()) {
                c->SetActive(false);
            }
        });
}

void MoreAppDisplayer::InstallClick() {
    // The gate may answer after this component has gone, so the callback holds a reference it can
    // test. Recording, logging and opening the store page do not depend on it.
    Platform::Ref<MoreAppDisplayer> self(this);
    ::Messaging::Signals::Get<Menu::ParentalGate::SignalEvents::ActivateParentalGateSignal>().Dispatch([self] {
        MoreAppsPrefs::SetMoreAppShowed(true);
        LoggerFactory::GetInstance().Log(Constants::moreApps, Constants::installNow);
        if (auto* displayer = self.Get()) {
            displayer->Close();
        }
        Platform::UrlOpener::Open(Parental::StoreLinks::OtherApp(), "other app store page");
    });
}

void MoreAppDisplayer::ShowMailPopup() {
    if (auto* popup = _mailPopup.Get()) {
        popup->SetActive(true);
    }
}

} // namespace Coloring1::Menu::MainMenu::MoreApps
