/*
 * Start schedules the load as a routine on this component, so the delay depends on it.
 */
#include "shell/SceneFlow/MainMenuOpener.h"

#include "shell/Common/Utility.h"
#include "shell/SceneFlow/SceneLoader.h"

namespace Coloring1::Common {

void MainMenuOpener::Start() {
    Utility::Timeout(this, _duration, [] { SceneLoader::LoadSceneByName("MainMenu"); });
}

} // namespace Coloring1::Common
