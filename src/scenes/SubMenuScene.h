#pragma once

namespace Platform {
class Scene;
}

namespace Scenes {

// The sub-menu: the strip of category blocks with the child's own colored icons, a tap opening the page in
// its coloring scene; the back button (and the back key) to the main menu; the menu music.
void BuildSubMenu(Platform::Scene& scene);

} // namespace Scenes
