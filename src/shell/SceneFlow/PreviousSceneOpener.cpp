/*
 * Starts a fade and, one frame later, requests the main menu, without waiting for _duration.
 */
#include "shell/SceneFlow/PreviousSceneOpener.h"

#include "shell/SceneFlow/SceneLoader.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

namespace Coloring1::Common {

void PreviousSceneOpener::CloseScene() {
    StartRoutine(CloseSceneRoutine());
}

Platform::Routine PreviousSceneOpener::CloseSceneRoutine() {
    // Stops a fade left from an earlier call before a new one drives the same image.
    _whiteImageTweener.Kill();
    // Without an image the fade is skipped, but the menu still loads.
    if (_whiteImage) {
        _whiteImage->sceneObject().SetActive(true);
        _whiteImageTweener =
            Platform::UI::UiTweens::Fade(*_whiteImage, 1.0f, _duration).SetEase(Platform::Ease::OutQuart);
    }
    co_await Platform::NextFrame();
    SceneLoader::LoadSceneByName("MainMenu");
}

} // namespace Coloring1::Common
