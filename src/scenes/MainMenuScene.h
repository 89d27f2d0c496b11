#pragma once

namespace Platform {
class Scene;
}

namespace Scenes {

// The main menu: the endless carousel of category cards with their titles, the parents' button, the start
// and exit effects with their touch blocker, music and sounds.
void BuildMainMenu(Platform::Scene& scene);

} // namespace Scenes
