/*
 * Fades the splash image in and asks SceneLoader for the previous scene when the fade completes.
 */
#include "shell/SceneFlow/SceneTransitionEffect.h"

#include "shell/SceneFlow/SceneLoader.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

namespace Coloring1::Common {

void SceneTransitionEffect::MakeTransition() {
    // Without an image there is no fade to wait for, so the load is requested at once.
    if (!_splashImage) {
        InvokeLoadingPreviousScene();
        return;
    }
    _splashImage->sceneObject().SetActive(true);
    _splashImageTweener.Kill();
    // The component may be destroyed while the fade runs, so the callback holds a Ref and does
    // nothing once that yields null.
    Platform::Ref<SceneTransitionEffect> self(this);
    _splashImageTweener = Platform::UI::UiTweens::Fade(*_splashImage, 1.0f, _duration)
                              .SetEase(Platform::Ease::OutQuart)
                              .OnComplete([self] {
                                  if (auto* effect = self.Get()) {
                                      effect->InvokeLoadingPreviousScene();
                                  }
                              });
}

// Virtual, so a subclass can change what follows the fade and keep the fade itself.
void SceneTransitionEffect::InvokeLoadingPreviousScene() {
    SceneLoader::LoadPreviousScene();
}

} // namespace Coloring1::Common
