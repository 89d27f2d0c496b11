/*
 * Forwards the scene name as given to the scene manager, in Single mode.
 */
#include "shell/SceneFlow/OpeningScene.h"

#include "platform/core/SceneManager.h"

namespace Coloring1::Common {

void OpeningScene::OpenScene(const std::string& scene) {
    Platform::SceneManager::LoadScene(scene, Platform::LoadSceneMode::Single);
}

} // namespace Coloring1::Common
