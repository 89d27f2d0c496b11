/*
 * Switches the blocking image through static events and a messaging signal, using the base class's
 * EnableTouch and DisableTouch as the listeners.
 */
#include "menu/MainMenu/MainMenuImageTouchSwitcher.h"

#include "menu/MainMenu/SceneStartEffect.h"
#include "menu/MainMenu/Scroll/ScrollComponentClickHandler.h"
#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"

namespace Coloring1::Menu::MainMenu {

using Common::Touch::ImageTouchSwitcher;

bool MainMenuImageTouchSwitcher::IsBlocking() const {
    // The image must exist, accept raycasts and be active; if one of these fails, nothing is being
    // caught.
    auto* image = _imageRayCasting.Get();
    return image && image->raycastTarget() && image->IsActiveAndEnabled();
}

void MainMenuImageTouchSwitcher::AddListener() {
    SceneStartEffect::OnStartSceneCompleted.AddListener(this, &ImageTouchSwitcher::EnableTouch);
    ::Messaging::Signals::Get<Parental::SignalEvents::OnParentalGateClosedSignal>().AddListener(
        this, &ImageTouchSwitcher::EnableTouch);
    // The same event starts the exit effect, which calls EnableTouch itself if it has to abandon
    // the exit.
    Scroll::ScrollComponentClickHandler::OnSceneTransition.AddListener(this, &ImageTouchSwitcher::DisableTouch);
}

// Mirrors AddListener pair by pair; a listener added there needs its removal here.
void MainMenuImageTouchSwitcher::RemoveListener() {
    SceneStartEffect::OnStartSceneCompleted.RemoveListener(this, &ImageTouchSwitcher::EnableTouch);
    ::Messaging::Signals::Get<Parental::SignalEvents::OnParentalGateClosedSignal>().RemoveListener(
        this, &ImageTouchSwitcher::EnableTouch);
    Scroll::ScrollComponentClickHandler::OnSceneTransition.RemoveListener(this, &ImageTouchSwitcher::DisableTouch);
}

} // namespace Coloring1::Menu::MainMenu
